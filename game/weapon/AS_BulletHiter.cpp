/*
 * Leaves a short-lived mark where a bullet strikes and offers one random impact sound to callers
 * that want it. Both are separate scene objects whose removal is scheduled as they are made, so
 * the zone keeps no handle to either.
 */
#include "game/weapon/AS_BulletHiter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/weapon/AS_Bullet.h"

#include <algorithm>

namespace game::weapon {

namespace {

/// Bullet time never takes impact sounds below half pitch.
constexpr float kLowestPitch = 0.5f;
/// Seconds of game time the temporary sound object lives.
constexpr float kSoundLife = 3.0f;
/// How far the mark tilts down from the bullet's path.
constexpr float kMarkDip = 0.2f;

} // namespace

void AS_BulletHiter::describe(engine::TypeBuilder<AS_BulletHiter>& type) { describeZone(type); }

void AS_BulletHiter::onCreate() {
    if (!RootObject) RootObject = transform().root().object();
}

void AS_BulletHiter::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    const engine::SceneObject* mark = DecayFX.get();
    if (!mark) return;
    engine::SceneObject& copy = scene().instantiate(*mark, hit.point);
    // Level flight with an up part of -0.2 points the mark about 11 degrees below the horizon.
    copy.transform().setForward(bullet.transform().forward() - engine::Vec3::up() * kMarkDip);
    scene().destroy(copy, DecayDuration);
}

void AS_BulletHiter::AddAudio(engine::Vec3 point) {
    engine::SceneObject& holder = scene().createObject("Hit audio");
    holder.transform().setPosition(point);
    auto* source = holder.addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = 1.0f;
    source->pitch = std::max(time().timeScale(), kLowestPitch);
    if (!Sounds.empty()) {
        // Relies on `range` leaving out its upper bound: three sounds need an index from 0 to 2.
        source->clip = Sounds[static_cast<std::size_t>(random().range(0, static_cast<int>(Sounds.size())))];
        source->play();
    }
    // Outside the branch, so a zone without sounds does not leave its silent holder behind.
    scene().destroy(holder, kSoundLife);
}

} // namespace game::weapon
