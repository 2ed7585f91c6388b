#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <string>
#include <vector>

namespace game::enemies::props {

/// A blast, on an effect object (a prop's `effect`, a shell's impact): at its first update it
/// plays one of its sounds and reaches every solid collider within `Radius` metres. Each
/// collider hit draws its own whole-number damage from `minDamage` to `maxDamage` and sends it
/// as "ApplyDamage" to its object and the parents, so a soldier with both zones in range is hit
/// twice; a rigid body is thrown away from the blast and lifted; a barrel shows its first child
/// (its fire) and is removed 3 s later. The blast object itself stays: level data removes it.
class Explosion : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Explosion>& type);

    /// Strength of the push on rigid bodies.
    int Force = 0;
    /// Metres.
    int Radius = 0;
    /// One of these plays at the blast.
    std::vector<engine::AudioClipRef> Sounds;
    float maxDamage = 70.0f;
    float minDamage = 10.0f;

    /// Why these values cannot make a blast, or empty when they can: a negative radius,
    /// damage bounds that are not finite or the wrong way round; `field` names the field at
    /// fault. The scene checker names it; in play such a blast only sounds.
    std::string badData(std::string* field = nullptr) const;

    void onFirstUpdate() override;
};

} // namespace game::enemies::props
