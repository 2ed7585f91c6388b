#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::enemies::props {

/// A burst of debris, on an effect object: at its first update it plays one of its sounds and
/// throws `Num` copies of `Objcet` out from a little around its position (up to 1 m sideways and
/// 1 m below to 1.9 m above), each at a random whole size below `Scale`, given one random push
/// within `Force` along each axis if it has a rigid body, and removed after `LifeTimeObject`
/// seconds. The object itself stays.
class ExplosionObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ExplosionObject>& type);

    /// Largest push along each axis, either way.
    engine::Vec3 Force;
    /// The debris piece; without it there is no debris.
    engine::Ref<engine::SceneObject> Objcet;
    int Num = 0;
    /// Pieces get a uniform scale from 1 to Scale - 1 (1 when that range is empty); 0 or less
    /// keeps the template's scale.
    int Scale = 20;
    /// One of these plays at the burst.
    std::vector<engine::AudioClipRef> Sounds;
    /// Seconds each piece lives.
    float LifeTimeObject = 2.0f;

    void onFirstUpdate() override;
};

} // namespace game::enemies::props
