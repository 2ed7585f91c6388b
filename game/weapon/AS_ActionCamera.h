#pragma once

#include "engine/core/Vec.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/ActionCameraChoice.h"
#include "game/core/SceneNames.h"

#include <vector>

namespace engine {
class Camera;
class Light;
} // namespace engine

namespace game::weapon {

class AS_ActionPreset;

/// The bullet-time camera, on the object named "AS_ActionCamera". A shot's preset moves it next
/// to the bullet or the target, slows the clock and takes the view from every other camera (and
/// their listeners) for the length of an action; then the saved cameras come back. The clock
/// eases toward its target by half the gap each frame and the physics step follows the time
/// scale. "now" in this class is real time, which bullet time does not slow.
class AS_ActionCamera : public core::ActionCameraChoice {
public:
    static void describe(engine::TypeBuilder<AS_ActionCamera>& type);

    /// The styles this camera can play, in the scene's order.
    std::vector<engine::Ref<AS_ActionPreset>> ActionPresets;
    /// Field of view the camera eases toward, degrees.
    float FOVTarget = 0.0f;
    /// Its position becomes the look-at point every step.
    engine::Ref<engine::SceneObject> ObjectLookAt;
    engine::Ref<engine::SceneObject> ObjectFollowing;
    /// Root of the target that was detected or hit.
    engine::Ref<engine::SceneObject> ObjectLookAtRoot;
    engine::Vec3 PositionHit;
    engine::Vec3 PositionLookAt;
    float Raduis = 5.0f;
    /// Real seconds an action lasts after its last (re)start.
    float TimeDuration = 2.0f;
    /// Real seconds the slowed clock lasts.
    float SlowTimeDuration = 2.0f;
    bool InAction = false;
    bool Detected = false;
    bool HitTarget = false;
    float TimeChangeSpeed = 10.0f;
    /// Real time the current action started.
    float timeTemp = 0.0f;
    /// Real time the current slow motion started.
    float slowtimeTemp = 0.0f;
    /// Enabled state of every scene camera, and of the listener on its object, at take-over.
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float timeScaleTarget = 1.0f;
    /// The other cameras are switched off by this one.
    bool cameraTemp = false;
    /// The wanted position is recomputed from the look-at point every step.
    bool Follow = false;
    /// Metres behind the look-at point.
    float Length = 15.0f;
    float LengthMult = 0.0f;
    /// Distance in use: `Length` x `LengthMult`, or the wall distance after a collision.
    float lengthCast = 0.0f;
    /// Share of the gap to the wanted position closed per step (1 and more: all of it).
    float Damping = 10.0f;
    int IgnoreCameraLayer = core::kActionCameraIgnoredLayer;
    /// Metres added to the wall ray.
    float ColliderOffset = 1.0f;
    engine::Ref<engine::Light> SpotLight;
    /// This object's own camera.
    engine::Ref<engine::Camera> MainCamera;
    /// Field of view to come back to, degrees.
    float fovTemp = 0.0f;
    /// The cameras found at take-over.
    std::vector<engine::Ref<engine::Camera>> cams;
    engine::Vec3 CameraOffset;
    /// Wanted camera position.
    engine::Vec3 cameraPosition;
    engine::Vec3 LookAtOffset;
    engine::Vec3 lookAtPosition;
    bool CollisionEnabled = true;
    /// The last collision pass found a wall between the camera and the look-at point.
    bool onWallCollision = false;
    /// Physics step length at normal speed, seconds; taken from the engine at the first update.
    /// A camera that starts while the clock is still slowed (a mission reloaded in bullet time
    /// or in the end-of-mission freeze) keeps the length an earlier camera took at normal speed,
    /// so the step does not shrink with every reload.
    static float initialFixedTimeStep;

    /// The style for a new bullet, or none: a random one, or `PresetIndex` when random choice
    /// is off and the index is in range (the random draw happens either way).
    AS_ActionPreset* GetPresets();
    void ActionBullet(float duration);
    void setTarget();
    void ClearTarget();
    void CameraActive();
    void CameraRestore();
    void SetPosition(engine::Vec3 position, bool blend);
    void SetPositionDistance(engine::Vec3 position, bool blend);
    void SetFOV(float target, bool blend);
    void ResetFOV();
    void SetLookAtPosition(engine::Vec3 point);
    void Slowmotion(float scale, float duration);
    void SlowmotionNow(float scale, float duration);
    void SlowmotionOnce(float scale, float duration);
    void TimeSet(float scale);
    void TimeSetNow(float scale);
    /// Real time in the camera's own float seconds.
    float now() const;

    void onFirstUpdate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void updateClock();
    void updateCamera();
    void collisionPass();
    /// The camera this object shows the action through: `MainCamera`, else its own component.
    engine::Camera* ownCamera() const;
    /// False, with one warning, for a position that would put NaN into the transform.
    bool usable(engine::Vec3 position, const char* operation) const;

    /// `initialFixedTimeStep` has been taken from a clock running at normal speed.
    static bool s_normalStepRecorded;
    /// The camera has taken the normal step length and may hand it back when its scene ends.
    bool m_started = false;
    // Reused by the collision pass, which runs every physics step of an action.
    std::vector<engine::RaycastHit> m_hits;
};

} // namespace game::weapon
