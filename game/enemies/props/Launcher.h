#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace game::enemies::props {

/// A launcher (a rocket tube, a mounted gun) that a GunShooter fires. `Shoot` may be called
/// every frame: it fires only when `FireInterval` seconds of game time have passed since its
/// last shot, copying `Bullet` (a MoverBullet, say) at the muzzle's pose and playing
/// `FireSound` there.
class Launcher : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Launcher>& type);

    /// The projectile template; without it nothing is fired.
    engine::Ref<engine::SceneObject> Bullet;
    /// Where shots leave, facing their way; the launcher itself when empty.
    engine::Ref<engine::Transform> Muzzle;
    /// Least seconds between two shots.
    float FireInterval = 0.5f;
    engine::AudioClipRef FireSound;

    /// Fires when a shot is due (the operation "Shoot").
    void Shoot();
    /// Shots fired so far.
    int shotsFired() const { return m_shots; }

private:
    int m_shots = 0;
    double m_lastShot = 0.0;
    bool m_fired = false;
};

} // namespace game::enemies::props
