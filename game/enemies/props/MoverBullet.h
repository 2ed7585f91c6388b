#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lookup.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game::enemies::props {

/// A self-propelled projectile (a rocket from a launcher): it removes itself `Lifetime` seconds
/// after its first update; every frame it adds thrust along its forward axis to its rigid body
/// (unless `Projectile`), turns to face the object named "cross" when there is one (it homes on
/// it) and grows `Speed` by `SpeedMult` up to `SpeedMax`.
class MoverBullet : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MoverBullet>& type);

    /// Carried by the level data; not played.
    std::vector<engine::AudioClipRef> Sounds;
    /// Seconds until it removes itself; 0 removes it at the end of its first frame.
    int Lifetime = 0;
    /// Set: no thrust, only steering.
    bool Projectile = false;
    /// Thrust factor: metres per second gained per second along the forward axis.
    int Speed = 80;
    int SpeedMax = 80;
    /// Added to Speed each frame below SpeedMax, the sum truncated to a whole number.
    float SpeedMult = 1.0f;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    /// The object named "cross" it homes on, kept between frames.
    engine::NamedObject m_cross{"cross"};
};

} // namespace game::enemies::props
