/*
 * Turns a bullet's events into camera moves and slow motion, one set of handlers per style. A shot
 * opens the view, a sighting starts the slow-down, and the hit settles the camera. The styles work
 * on shared camera state (`InAction`, `Follow`, `ObjectLookAt`, `FOVTarget`), so what one handler
 * leaves there decides what the next one does. Handlers set up their own view first and then pass
 * the event to `AS_ActionPreset`; one that returns for want of a camera skips that call too.
 */
#include "game/weapon/ActionPresets.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/AS_BulletHiter.h"

namespace game::weapon {

namespace {

constexpr float kCloseFov = 20.0f;

/// Beside the bullet: `right` metres to its right and `back` metres behind it.
engine::Vec3 besideBullet(const engine::Transform& bullet, float right, float back) {
    // Uses the bullet's own axes, so the offset turns with it. With forward along +z and right
    // along +x, a bullet at the origin with right 1 and back 2 gives (1, 0, -2).
    return bullet.position() + bullet.right() * right - bullet.forward() * back;
}

} // namespace

void AP_BulletFollowPreset::describe(engine::TypeBuilder<AP_BulletFollowPreset>& type) {
    describeZoomed(type);
    type.field("detected", &AP_BulletFollowPreset::detected);
}
// This style and the three below add no fields of their own, so the shared set is enough; each
// still registers under its own type.
void AP_FastHit::describe(engine::TypeBuilder<AP_FastHit>& type) { describeZoomed(type); }
void AP_HitSlowPreset::describe(engine::TypeBuilder<AP_HitSlowPreset>& type) { describeZoomed(type); }
void AP_SlowHitPreset::describe(engine::TypeBuilder<AP_SlowHitPreset>& type) { describeZoomed(type); }
void AP_Slowmotion::describe(engine::TypeBuilder<AP_Slowmotion>& type) { describeZoomed(type); }

// --- riding with the bullet ------------------------------------------------------------------

void AP_BulletFollowPreset::Shoot(engine::SceneObject& bullet) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // A true left from the previous shot would make TargetHited hold the camera in place instead
    // of cutting to the impact.
    detected = false;
    cam->FOVTarget = kCloseFov;
    // FirstDetected sets up the ride only while this is false, so an action left from an earlier
    // shot must not block it.
    cam->InAction = false;
    cam->ObjectLookAt = &bullet;
    cam->SetPosition(bullet.transform().position(), false);
    AS_ActionPreset::Shoot(bullet);
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // When an action already runs, `detected` stays false and TargetHited will take its
    // cut-to-impact branch.
    if (!cam->InAction) {
        cam->ObjectLookAt = &bullet.object();
        cam->Follow = true;
        act(10.0f);
        slow(0.5f, 3.0f, true);
        cam->LengthMult = 0.2f;
        cam->SetPosition(besideBullet(bullet.transform(), ZoomMulti, ZoomMulti), cam->Detected);
        cam->CameraOffset = -engine::Vec3::right();
        detected = true;
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // Tests `HitTarget`, not `InAction`, so this harder slow-down can take over while the action
    // begun by FirstDetected still runs.
    if (!cam->HitTarget) {
        cam->Follow = true;
        act(10.0f);
        // At the default 790 m/s, a scale of 0.015 shows the bullet at about 12 m/s, so the
        // default 40 m look-ahead takes roughly 3.4 real seconds to cross.
        slow(0.015f, 10.0f);
        cam->LengthMult = 0.2f;
        cam->SetPosition(besideBullet(bullet.transform(), ZoomMulti, ZoomMulti), cam->Detected);
        cam->CameraOffset = -engine::Vec3::right();
    }
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (detected) {
        // Already riding along: stop where the camera is and watch the impact.
        act(2.0f);
        cam->ObjectLookAt.reset();
        slow(0.1f, 1.6f, true);
        cam->Follow = false;
        cam->SetPosition(cam->transform().position(), cam->Detected);
        // Ends the close view set in Shoot; the other branch keeps the close view for its cut.
        cam->FOVTarget = cam->fovTemp;
    } else {
        // Nothing was seen coming: cut to a view from behind the impact.
        cam->FOVTarget = kCloseFov;
        act(2.0f);
        cam->ObjectLookAt.reset();
        slow(0.1f, 1.6f, true);
        cam->Follow = false;
        // Backs off along the flight path: with `ZoomMulti` 1, a bullet flying along +z that hits
        // at z = 100 puts the camera at z = 95.
        cam->SetPosition(point - bullet.transform().forward() * (5.0f * ZoomMulti), false);
        // A point that is not finite leaves the previous look-at position in place.
        if (point.isFinite()) cam->lookAtPosition = point;
    }
    AS_ActionPreset::TargetHited(bullet, target, point);
}

// --- what the target-watching styles share ---------------------------------------------------

void ZoomedPreset::closeUpAtMuzzle(engine::SceneObject& bullet) {
    // Returning here ends only the helper, so the calling Shoot still reaches the base class
    // without a camera.
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->FOVTarget = kCloseFov;
    cam->SetPosition(bullet.transform().position(), false);
}

void ZoomedPreset::easeOnSighting() {
    if (const AS_ActionCamera* cam = camera(); cam && !cam->InAction) slow(0.5f, 0.3f);
}

// --- a quick look at the target --------------------------------------------------------------

void AP_FastHit::Shoot(engine::SceneObject& bullet) {
    closeUpAtMuzzle(bullet);
    AS_ActionPreset::Shoot(bullet);
}

void AP_FastHit::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    easeOnSighting();
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_FastHit::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // The view leaves the bullet for the target, so following is switched off along with this.
    cam->ObjectLookAt = &target.object();
    cam->Follow = false;
    slow(0.2f, 0.2f);
    cam->SetPositionDistance(target.transform().position(), false);
    act(2.0f);
    // Read back through the handle so that a target that no longer resolves logs an empty name
    // instead of dereferencing null.
    const engine::SceneObject* lookAt = cam->ObjectLookAt.get();
    engine::log::info(engine::cat(">>>", lookAt ? lookAt->name() : std::string()));
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_FastHit::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    // A hit can come without an earlier detection, and then this is where the camera gets its
    // place at the target. With `Detected` set, the view already chosen stays.
    if (!cam->Detected) cam->SetPositionDistance(target.transform().position(), false);
    cam->FOVTarget = cam->fovTemp;
    cam->ObjectFollowing.reset();
    cam->ObjectLookAt.reset();
    cam->Follow = false;
    AS_ActionPreset::TargetHited(bullet, target, point);
}

// --- waiting at the target -------------------------------------------------------------------

void AP_HitSlowPreset::Shoot(engine::SceneObject& bullet) {
    closeUpAtMuzzle(bullet);
    AS_ActionPreset::Shoot(bullet);
}

void AP_HitSlowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    easeOnSighting();
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_HitSlowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (point.isFinite()) cam->lookAtPosition = point;
    cam->Follow = false;
    // At 0.02 the default 790 m/s looks like about 16 m/s. Three real seconds then cover some 47
    // m, enough for the default 40 m look-ahead to end in the hit.
    slow(0.02f, 3.0f, true);
    // Placed by the detected point, whereas AP_FastHit uses the target object's position, which
    // may lie away from where the bullet strikes.
    cam->SetPositionDistance(point, false);
    act(3.0f);
    // Wider than the 20 degrees of the opening; holdHit itself sets no other value.
    cam->FOVTarget = 35.0f;
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_HitSlowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    holdHit(bullet, target, point, 0.03f, 2.0f);
}

void AP_HitSlowPreset::holdHit(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point, float scale,
                               float seconds) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (!cam->Detected) cam->SetPositionDistance(point, false);
    act(3.0f);
    slow(scale, seconds, true);
    // Both handles are dropped and `Follow` cleared so that the held view does not go on tracking
    // the bullet or the target.
    cam->ObjectFollowing.reset();
    cam->ObjectLookAt.reset();
    cam->Follow = false;
    AS_ActionPreset::TargetHited(bullet, target, point);
}

void AP_SlowHitPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    // Three real seconds at 0.01 let 0.03 seconds of game time pass, against 0.06 for the parent
    // style's two seconds at 0.03.
    holdHit(bullet, target, point, 0.01f, 3.0f);
}

// --- gentle slow motion ----------------------------------------------------------------------

void AP_Slowmotion::Shoot(engine::SceneObject& bullet) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->ObjectFollowing.reset();
    cam->ObjectLookAt.reset();
    // Lets FirstDetected start its follow view even if the last shot's action had not ended.
    cam->InAction = false;
    cam->Follow = false;
    cam->FOVTarget = kCloseFov;
    AS_ActionPreset::Shoot(bullet);
}

// This style does not override TargetDetected, so the base class alone handles that event between
// this one and the hit.
void AP_Slowmotion::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (!cam->InAction) {
        cam->Follow = true;
        // Twice as far behind as to the side: `ZoomMulti` 1 gives one metre right and two metres
        // back.
        cam->SetPosition(besideBullet(bullet.transform(), ZoomMulti, 2.0f * ZoomMulti), false);
        slow(0.1f, 1.0f);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AP_Slowmotion::TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->ClearTarget();
    // Undoes the close view from Shoot, which stayed in force through the follow.
    cam->FOVTarget = cam->fovTemp;
    AS_ActionPreset::TargetHited(bullet, target, point);
}

} // namespace game::weapon
