/*
 * Takes the view away from the scene's cameras for a timed action, slows the clock and gives both
 * back. Requests such as ActionBullet, SetPosition or Slowmotion mostly store targets: onFrame
 * eases the clock toward its target and ends an action whose real time has run out, while
 * onPhysicsStep moves the camera and then looks for walls and ground. The collision result is
 * state for the following step, so the order inside onPhysicsStep matters. Both clocks of an
 * action, its length and its slow motion, run independently of each other.
 */
#include "game/weapon/AS_ActionCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Runtime.h"
#include "game/weapon/AS_ActionPreset.h"
#include "game/weapon/AS_BulletHiter.h"

#include <algorithm>
#include <cmath>

namespace game::weapon {

// Placeholder until the first camera's first update; s_normalStepRecorded tells the two apart.
// Both are shared by every instance and outlive a scene.
float AS_ActionCamera::initialFixedTimeStep = 1.0f;
bool AS_ActionCamera::s_normalStepRecorded = false;

// PresetIndex, RandomIndex and HaveAnotherTimeSytem are inherited from ActionCameraChoice; the
// other fields are declared in this class.
void AS_ActionCamera::describe(engine::TypeBuilder<AS_ActionCamera>& type) {
    type.field("ActionPresets", &AS_ActionCamera::ActionPresets)
        .field("PresetIndex", &AS_ActionCamera::PresetIndex)
        .field("RandomIndex", &AS_ActionCamera::RandomIndex)
        .field("FOVTarget", &AS_ActionCamera::FOVTarget)
        .field("ObjectLookAt", &AS_ActionCamera::ObjectLookAt)
        .field("ObjectFollowing", &AS_ActionCamera::ObjectFollowing)
        .field("ObjectLookAtRoot", &AS_ActionCamera::ObjectLookAtRoot)
        .field("PositionHit", &AS_ActionCamera::PositionHit)
        .field("PositionLookAt", &AS_ActionCamera::PositionLookAt)
        .field("Raduis", &AS_ActionCamera::Raduis)
        .field("TimeDuration", &AS_ActionCamera::TimeDuration)
        .field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration)
        .field("InAction", &AS_ActionCamera::InAction)
        .field("Detected", &AS_ActionCamera::Detected)
        .field("HitTarget", &AS_ActionCamera::HitTarget)
        .field("TimeChangeSpeed", &AS_ActionCamera::TimeChangeSpeed)
        .field("timeTemp", &AS_ActionCamera::timeTemp)
        .field("slowtimeTemp", &AS_ActionCamera::slowtimeTemp)
        .field("cameraEnabledTemp", &AS_ActionCamera::cameraEnabledTemp)
        .field("audiolistenerEnabledTemp", &AS_ActionCamera::audiolistenerEnabledTemp)
        .field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
        .field("cameraTemp", &AS_ActionCamera::cameraTemp)
        .field("Follow", &AS_ActionCamera::Follow)
        .field("Length", &AS_ActionCamera::Length)
        .field("LengthMult", &AS_ActionCamera::LengthMult)
        .field("lengthCast", &AS_ActionCamera::lengthCast)
        .field("Damping", &AS_ActionCamera::Damping)
        .field("IgnoreCameraLayer", &AS_ActionCamera::IgnoreCameraLayer)
        .field("ColliderOffset", &AS_ActionCamera::ColliderOffset)
        .field("SpotLight", &AS_ActionCamera::SpotLight)
        .field("MainCamera", &AS_ActionCamera::MainCamera)
        .field("timeSetByASK", &AS_ActionCamera::timeSetByASK)
        .field("fovTemp", &AS_ActionCamera::fovTemp)
        .field("cams", &AS_ActionCamera::cams)
        .field("CameraOffset", &AS_ActionCamera::CameraOffset)
        .field("cameraPosition", &AS_ActionCamera::cameraPosition)
        .field("LookAtOffset", &AS_ActionCamera::LookAtOffset)
        .field("lookAtPosition", &AS_ActionCamera::lookAtPosition)
        .field("CollisionEnabled", &AS_ActionCamera::CollisionEnabled)
        .field("onWallCollision", &AS_ActionCamera::onWallCollision)
        .field("HaveAnotherTimeSytem", &AS_ActionCamera::HaveAnotherTimeSytem);
}

// The result can be null for an empty list and also for a list entry that refers to nothing. With
// 3 presets and random choice off, index 2 is honoured, while index 3 or -1 falls back to the
// random pick.
AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    // Drawn even when the index decides, so the random sequence does not depend on the mission kind.
    int pick = random().range(0, count);
    if (!RandomIndex && PresetIndex >= 0 && PresetIndex < count) pick = PresetIndex;
    return ActionPresets[static_cast<std::size_t>(pick)].get();
}

// --- taking the view -------------------------------------------------------------------------

void AS_ActionCamera::ActionBullet(float duration) {
    // Calling this during an action restarts its time, because onFrame measures from timeTemp. The
    // own camera is switched on last, since CameraActive switches off every camera it finds, this
    // one included.
    TimeDuration = duration;
    timeTemp = now();
    CollisionEnabled = true;
    InAction = true;
    CameraActive();
    if (engine::Camera* own = ownCamera()) own->setEnabled(true);
}

// Starts no time of its own: the timeTemp and TimeDuration already stored decide when onFrame ends
// the action. The own listener is switched back on here because CameraActive may just have
// silenced it.
void AS_ActionCamera::setTarget() {
    InAction = true;
    CameraActive();
    if (engine::Camera* own = ownCamera()) {
        own->setEnabled(true);
        if (auto* ears = own->object().getComponent<engine::AudioListener>()) ears->setEnabled(true);
    }
}

// Runs again in each frame after the action time is over, so it must stay harmless when repeated;
// CameraRestore does nothing once the view is given back. The clock, cameraPosition and
// lookAtPosition are left alone.
void AS_ActionCamera::ClearTarget() {
    Follow = false;
    InAction = false;
    HitTarget = false;
    Detected = false;
    ObjectFollowing.reset();
    ObjectLookAtRoot.reset();
    ObjectLookAt.reset();
    LengthMult = 1.0f;
    lengthCast = 0.0f;
    LookAtOffset = engine::Vec3{};
    CameraOffset = engine::Vec3{};
    FOVTarget = fovTemp;
    CameraRestore();
}

void AS_ActionCamera::CameraActive() {
    // A second snapshot during an action would record the cameras as already off, and the restore
    // would then leave them dark.
    if (cameraTemp) return;
    const std::vector<engine::Camera*> found = scene().findComponents<engine::Camera>();
    cams.assign(found.begin(), found.end());
    // One slot per camera, in the order found; a camera without a listener keeps false, so the
    // indices stay paired.
    cameraEnabledTemp.assign(found.size(), false);
    audiolistenerEnabledTemp.assign(found.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        cameraEnabledTemp[i] = found[i]->enabled();
        found[i]->setEnabled(false);
        if (auto* ears = found[i]->object().getComponent<engine::AudioListener>()) {
            audiolistenerEnabledTemp[i] = ears->enabled();
            ears->setEnabled(false);
        }
    }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    if (!cameraTemp) return;
    // Dropped before the count check, so onFrame stops forcing cameras off even when the saved
    // flags cannot be used.
    cameraTemp = false;
    const std::vector<engine::Camera*> found = scene().findComponents<engine::Camera>();
    // Saved flags belong to the cameras by position; once cameras came or went that pairing
    // is lost, and guessing would switch the wrong views on.
    if (found.empty() || found.size() != cameraEnabledTemp.size()) return;
    for (std::size_t i = 0; i < found.size(); ++i) {
        found[i]->setEnabled(cameraEnabledTemp[i]);
        if (auto* ears = found[i]->object().getComponent<engine::AudioListener>();
            ears && i < audiolistenerEnabledTemp.size())
            ears->setEnabled(audiolistenerEnabledTemp[i]);
    }
}

// --- placing the camera ----------------------------------------------------------------------

void AS_ActionCamera::SetPosition(engine::Vec3 position, bool blend) {
    if (!usable(position, "SetPosition")) return;
    cameraPosition = position;
    // With blend, only the target moves and updateCamera closes the gap by Damping; without it the
    // camera jumps now, and the equal target keeps it there.
    if (!blend) transform().setPosition(position);
}

void AS_ActionCamera::SetPositionDistance(engine::Vec3 position, bool blend) {
    // CameraOffset is scaled by the length here, unlike in updateCamera, where it is added in
    // plain metres. With Length 15, LengthMult 1 and an offset of 0.1 up, the camera stands 15
    // back and 1.5 up. A LengthMult of 0 puts it on the position itself.
    const float length = Length * LengthMult;
    const engine::Vec3 wanted = position + (-transform().forward() + CameraOffset) * length;
    if (!usable(wanted, "SetPositionDistance")) return;
    lengthCast = length;
    cameraPosition = wanted;
    if (!blend) transform().setPosition(wanted);
}

void AS_ActionCamera::SetFOV(float target, bool blend) {
    // Stored even for an immediate change; otherwise updateCamera would ease the view back to the
    // former target.
    FOVTarget = target;
    if (engine::Camera* own = ownCamera(); own && !blend) own->fieldOfView = target;
}

void AS_ActionCamera::ResetFOV() { FOVTarget = fovTemp; }

void AS_ActionCamera::SetLookAtPosition(engine::Vec3 point) {
    if (!usable(point, "SetLookAtPosition")) return;
    lookAtPosition = point;
    // A followed object would overwrite the point in the next updateCamera.
    ObjectLookAt.reset();
}

// --- the clock -------------------------------------------------------------------------------

void AS_ActionCamera::Slowmotion(float scale, float duration) {
    timeScaleTarget = scale;
    timeSetByASK = true;
    SlowTimeDuration = duration;
    slowtimeTemp = now();
}

// The scale jumps at once, but the physics step follows only when updateClock next runs.
void AS_ActionCamera::SlowmotionNow(float scale, float duration) {
    Slowmotion(scale, duration);
    runtime().clock().setTimeScale(scale);
}

void AS_ActionCamera::SlowmotionOnce(float scale, float duration) {
    // Compares with the target, not the current scale, so repeated calls with the same scale do
    // not prolong the slow motion.
    if (timeScaleTarget != scale) Slowmotion(scale, duration);
}

// Opens no time window: the slowtimeTemp and SlowTimeDuration already stored decide when
// updateClock turns the target back to 1.
void AS_ActionCamera::TimeSet(float scale) {
    timeSetByASK = true;
    timeScaleTarget = scale;
}

void AS_ActionCamera::TimeSetNow(float scale) {
    TimeSet(scale);
    runtime().clock().setTimeScale(scale);
}

float AS_ActionCamera::now() const { return static_cast<float>(time().realTime()); }

// --- callbacks -------------------------------------------------------------------------------

void AS_ActionCamera::onFirstUpdate() {
    for (engine::Ref<AS_ActionPreset>& preset : ActionPresets)
        if (AS_ActionPreset* p = preset.get()) p->ActionCam = this;
    // A camera on this object replaces the one assigned in the scene. This comes before fovTemp is
    // read, so the saved field of view belongs to the camera actually used.
    if (auto* own = object().getComponent<engine::Camera>()) MainCamera = own;
    if (engine::Camera* own = ownCamera()) fovTemp = own->fieldOfView;
    // The clock's step is the normal one only at normal speed; a scene loaded while bullet
    // time or the end-of-mission freeze still holds the clock would otherwise take a shortened
    // step as normal, and every reload would shorten it again.
    const engine::Clock& clock = time();
    // For example, with 0.02 recorded earlier, a scene starting at scale 0.25 and step 0.005 keeps
    // 0.02.
    if (!s_normalStepRecorded || clock.timeScale() == 1.0f) {
        initialFixedTimeStep = clock.physicsStep();
        s_normalStepRecorded = true;
    }
    // Starting the target at the current place keeps the first blended step from pulling the
    // camera toward the origin.
    cameraPosition = transform().position();
    m_started = true;
}

void AS_ActionCamera::onFrame() {
    updateClock();
    // Stays true between actions, so Follow, LengthMult or offsets set without a running action
    // are reset in the next frame.
    if (now() >= timeTemp + TimeDuration) ClearTarget();
    if (cameraTemp) {
        // Other code may switch its camera back on mid-action; the action keeps the view.
        const engine::Camera* own = ownCamera();
        // Covers the cameras found at take-over; one created later is not in the list.
        for (const engine::Ref<engine::Camera>& cam : cams)
            if (engine::Camera* c = cam.get(); c && c != own) c->setEnabled(false);
    }
    if (engine::Camera* main = MainCamera.get())
        if (engine::Light* spot = SpotLight.get()) spot->setEnabled(main->enabled());
}

// updateCamera uses the previous pass's wall result and then resets lengthCast; collisionPass may
// shorten it again for the next step. Swapping the two would wipe each wall distance before use.
void AS_ActionCamera::onPhysicsStep() {
    updateCamera();
    collisionPass();
}

void AS_ActionCamera::onDestroy() {
    // The mission scene ends (a retry, the next level, the menu) with the clock slowed by bullet
    // time or frozen behind an end panel; the next scene starts at normal speed, and the menu has
    // no camera that would bring it back.
    if (!m_started) return;
    // A camera destroyed before its first update must not get here: the step could still be the
    // placeholder of 1 second.
    engine::Clock& clock = runtime().clock();
    clock.setTimeScale(1.0f);
    clock.setPhysicsStep(initialFixedTimeStep);
}

void AS_ActionCamera::updateClock() {
    if (!timeSetByASK && HaveAnotherTimeSytem) return;
    engine::Clock& clock = runtime().clock();
    // From 1 toward 0.2 the scale goes 0.6, 0.4, 0.3; a normal step of 0.02 becomes 0.012, 0.008,
    // 0.006.
    clock.setTimeScale(engine::lerp(clock.timeScale(), timeScaleTarget, 0.5f));
    // At a scale of 0 the step would be 0, which the clock refuses: the last positive step stays.
    clock.setPhysicsStep(initialFixedTimeStep * clock.timeScale());
    // Afterwards the clock eases back to 1, or, with HaveAnotherTimeSytem set, is no longer
    // written here until the next request.
    if (now() >= slowtimeTemp + SlowTimeDuration) {
        timeScaleTarget = 1.0f;
        timeSetByASK = false;
    }
}

void AS_ActionCamera::updateCamera() {
    engine::Transform& self = transform();
    if (onWallCollision) {
        // Placed without damping, so the camera does not linger behind the wall while easing
        // forward.
        const engine::Vec3 placed = lookAtPosition - self.forward() * lengthCast;
        if (placed.isFinite()) {
            self.setPosition(placed);
            cameraPosition = placed;
        }
    } else {
        const engine::Vec3 moved = engine::lerp(self.position(), cameraPosition, Damping);
        if (moved.isFinite()) self.setPosition(moved);
    }
    if (engine::Camera* own = ownCamera())
        own->fieldOfView = engine::lerp(own->fieldOfView, FOVTarget, time().timeScale() * 0.5f);
    // Aims at the point stored in the step before; the target's new position is read just below
    // and steers the next step. If the target is gone, the last point stays.
    self.lookAt(lookAtPosition + LookAtOffset);
    if (engine::SceneObject* target = ObjectLookAt.get()) lookAtPosition = target->transform().position();
    if (Follow) cameraPosition = lookAtPosition - self.forward() * lengthCast + CameraOffset;
    // Back to full distance, so the camera retreats once no wall shortens it.
    lengthCast = Length * LengthMult;
}

void AS_ActionCamera::collisionPass() {
    onWallCollision = false;
    const engine::Transform& self = transform();
    const engine::Vec3 origin = lookAtPosition + LookAtOffset;
    float d = engine::distance(origin, self.position());
    // Written as a negation so that NaN also becomes 0.01.
    if (!(d > 0.0f)) d = 0.01f;
    // A camera 20 metres away with Length 15 and ColliderOffset 1 gets a ray of 16.
    d = std::min(d, Length);

    const auto* world = runtime().system<engine::PhysicsWorld>();
    if (InAction && world && origin.isFinite()) {
        const std::uint32_t mask = engine::kDefaultQueryMask & ~engine::layerBit(IgnoreCameraLayer);
        // Walls between the look-at point and the camera pull the camera in front of them;
        // targets (hit zones) and the camera's own collider never do.
        const float wallRay = d + ColliderOffset;
        if (wallRay > 0.0f && std::isfinite(wallRay)) {
            world->raycastAll(origin, -self.forward(), wallRay, m_hits, mask);
            // The first accepted hit ends the search, so the result depends on the order in which
            // raycastAll fills m_hits.
            for (const engine::RaycastHit& hit : m_hits) {
                if (!hit.collider) continue;
                engine::SceneObject& hitObject = hit.collider->object();
                if (&hitObject == &object() || hitObject.layer() == IgnoreCameraLayer) continue;
                if (hitObject.getComponent<AS_BulletHiter>()) continue;
                lengthCast = hit.distance;
                onWallCollision = true;
                break;
            }
        }
        // Never below a metre above the ground under the camera.
        world->raycastAll(self.position(), engine::Vec3::down(), 1.0f, m_hits, mask);
        for (const engine::RaycastHit& hit : m_hits) {
            if (!hit.collider) continue;
            engine::SceneObject& hitObject = hit.collider->object();
            if (&hitObject == &object() || hitObject.layer() == IgnoreCameraLayer) continue;
            // Raises only the target, which the next damped move approaches: ground at 3.0 under a
            // camera at 3.4 gives 4.0. After a wall hit, the wall placement replaces it.
            cameraPosition.y = hit.point.y + 1.0f;
            break;
        }
    }
    // Cancels only the direct placement; a shortened lengthCast and a raised cameraPosition
    // remain.
    if (!CollisionEnabled) onWallCollision = false;
}

engine::Camera* AS_ActionCamera::ownCamera() const {
    if (engine::Camera* main = MainCamera.get()) return main;
    return object().getComponent<engine::Camera>();
}

bool AS_ActionCamera::usable(engine::Vec3 position, const char* operation) const {
    if (position.isFinite()) return true;
    engine::log::warning(
        engine::cat(location(), ": ", operation, " got a non-finite position; the camera stays where it is"));
    return false;
}

} // namespace game::weapon
