/*
 * Gives every camera style its default reaction to a bullet's events. Detections and hits are
 * written as flags, a target root and a hit point on the action camera, and the end of the bullet
 * reads the hit flag back to choose between letting the action run on and ending it. Derived
 * styles build their clock changes and view take-overs from `slow` and `act`.
 */
#include "game/weapon/AS_ActionPreset.h"

#include "engine/scene/Scene.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_BulletHiter.h"

namespace game::weapon {

void AS_ActionPreset::Shoot(engine::SceneObject&) {}

void AS_ActionPreset::FirstDetected(AS_Bullet&, AS_BulletHiter& target, engine::Vec3) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->Detected = true;
    cam->ObjectLookAtRoot = target.RootObject;
}

void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter& target, engine::Vec3) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->Detected = true;
    cam->ObjectLookAtRoot = target.RootObject;
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3 point) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->HitTarget = true;
    cam->PositionHit = point;
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* cam = camera();
    // A bullet stopped by its target leaves the action to run out; one stopped by anything
    // else ends it at once and gives the clock back.
    if (!cam || cam->HitTarget) return;
    cam->ClearTarget();
    cam->TimeSet(1.0f);
}

void AS_ActionPreset::onFirstUpdate() {
    if (AS_ActionCamera* found = scene().findComponent<AS_ActionCamera>()) ActionCam = found;
}

AS_ActionCamera* AS_ActionPreset::camera() const { return ActionCam.get(); }

void AS_ActionPreset::slow(float scale, float seconds, bool now) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    if (now) cam->SlowmotionNow(scale, seconds);
    else cam->Slowmotion(scale, seconds);
}

// Start time and length are both replaced, so a repeated call restarts the action instead of
// adding to it: 2 s asked at 10 s and again at 11 s runs until 13 s.
void AS_ActionPreset::act(float seconds) {
    AS_ActionCamera* cam = camera();
    if (!cam) return;
    cam->TimeDuration = seconds;
    cam->timeTemp = cam->now();
    cam->CollisionEnabled = true;
    cam->setTarget();
}

} // namespace game::weapon
