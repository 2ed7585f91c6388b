#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::weapon {

class CharacterMotor;

/// The player's view: turns look input into yaw and pitch with a lag, adds the rifle's kick
/// and the scope's sway (which holding breath removes), bobs and rolls the camera, turns
/// walking input into the motor's wanted direction and shows or hides the rifle camera. Angles
/// are degrees; input, lag, sway and kick act per frame, not per second.
class FPSController : public engine::Component {
public:
    static void describe(engine::TypeBuilder<FPSController>& type);

    engine::Ref<CharacterMotor> motor;
    /// This frame's look input: x yaw, y pitch.
    engine::Vec2 mouseDirection;
    engine::Ref<engine::Camera> FPSCamera;
    /// Turned by the look; this object when unset.
    engine::Ref<engine::SceneObject> FPSmain;
    /// The camera that draws the rifle model.
    engine::Ref<engine::Camera> GunView;
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    /// Each frame the view covers 1/delayMouse of the gap to its target.
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    /// Scope sway on.
    bool Noise = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    engine::Quat originalRotation;
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    /// View kick added to the pitch; decays 5 % per frame.
    float stunY = 0.0f;
    /// Sway factor target: 1 normally, 0 while holding breath.
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    /// Last raw walking input.
    engine::Vec3 direction;
    /// Change of the camera's world Euler angles over the last frame.
    engine::Vec3 rotationDif;
    engine::Vec3 positionDif;
    engine::Vec3 lastRotation;
    engine::Vec3 localCameraPositionTemp;
    engine::Quat localCameraRotationTemp;
    /// Extra camera Euler angles (the bolt's roll), eased back to zero.
    engine::Vec3 localCameraRotationOffset;

    void Move(engine::Vec3 directionVector);
    void Aim(engine::Vec2 aim);
    void Jump(bool jump);
    void Boost(float mult);
    void Holdbreath(float val);
    void Stun(float val);
    void CameraForceRotation(engine::Vec3 axis);
    void HideGun(bool visible);
    /// Brings an angle once into -360..360, then clamps it to [min, max]. NaN reads as 0.
    static float ClampAngle(float angle, float min, float max);

    void onFirstUpdate() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    /// The object the look turns: FPSmain, else this one.
    engine::SceneObject& turned() const;
    /// Reads a value another component wrote; a value that is not finite is reported once per
    /// field and read as `fallback`.
    float checked(float value, float fallback, const char* field);
    void updateTargets(float timeScale);
};

} // namespace game::weapon
