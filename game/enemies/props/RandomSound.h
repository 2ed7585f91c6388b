#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace game::enemies::props {

/// A one-shot sound object (a ricochet): at its first update its audio source plays a random
/// clip of `bulletSounds` at a pitch from 0.9 to 1.1, and the object is removed
/// `audioRicochetteLength` seconds later, cutting a longer clip short.
class RandomSound : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RandomSound>& type);

    std::vector<engine::AudioClipRef> bulletSounds;
    /// Seconds the object lives.
    float audioRicochetteLength = 0.2f;

    void onFirstUpdate() override;

private:
    engine::Routine playAndGo();
};

} // namespace game::enemies::props
