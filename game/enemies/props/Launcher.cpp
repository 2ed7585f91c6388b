/*
 * Answers "Shoot" by placing a copy of the bullet and playing the shot sound, unless the last shot
 * was too recent.
 */
#include "game/enemies/props/Launcher.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::enemies::props {

void Launcher::describe(engine::TypeBuilder<Launcher>& type) {
    type.field("Bullet", &Launcher::Bullet)
        .field("Muzzle", &Launcher::Muzzle)
        .field("FireInterval", &Launcher::FireInterval)
        .field("FireSound", &Launcher::FireSound)
        .operation("Shoot", &Launcher::Shoot);
}

void Launcher::Shoot() {
    const engine::SceneObject* bullet = Bullet.get();
    // Without a bullet the call ends before the shot time is stored, so no wait starts.
    if (!bullet) return;
    const double now = time().gameTime();
    // `m_fired` lets the first shot through at any game time. With an interval of 0.5, a shot at
    // 2.0 blocks a call at 2.3 and allows one at 2.5.
    if (m_fired && now - m_lastShot < static_cast<double>(FireInterval)) return;
    m_fired = true;
    m_lastShot = now;
    const engine::Transform* muzzle = Muzzle.get();
    const engine::Transform& from = muzzle ? *muzzle : transform();
    scene().instantiate(*bullet, from.position(), from.rotation());
    engine::AudioSource::playClipAtPoint(scene(), FireSound, from.position(), 1.0f);
    ++m_shots;
}

} // namespace game::enemies::props
