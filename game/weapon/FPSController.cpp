/*
 * Turns look and walk input into the player's rotation, the motor's wanted direction and a bobbing
 * camera. Input adds to target angles; each frame the shown angles chase those targets with a lag,
 * are clamped, and become a yaw and pitch on top of the starting rotation. Sway noise, scaled by
 * the breath value, feeds the same targets, while a recoil kick is added only to the displayed
 * pitch. Physics steps move the camera around the rest pose, which onFirstUpdate must have
 * captured first. Walking uses the yaw of the same object that the look turns.
 */
#include "game/weapon/FPSController.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/weapon/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace game::weapon {

namespace {

// Look targets never leave this range. It is far beyond anything a thumb can turn even while
// the view is frozen, and small enough that the lag steps stay exact in floats: a garbage axis
// value cannot push a target to infinity, where the lag (infinity × a time scale of 0) would
// turn into NaN.
constexpr double kTargetLimit = 1.0e6;

float addToTarget(float target, double increment) {
    const double next = static_cast<double>(target) + increment;
    // This test must precede the clamp, since NaN passes through std::clamp. An infinite increment
    // is not NaN and lands on the limit instead.
    if (std::isnan(next)) return target;
    return static_cast<float>(std::clamp(next, -kTargetLimit, kTargetLimit));
}

float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

} // namespace

void FPSController::describe(engine::TypeBuilder<FPSController>& type) {
    type.field("motor", &FPSController::motor)
        .field("mouseDirection", &FPSController::mouseDirection)
        .field("FPSCamera", &FPSController::FPSCamera)
        .field("FPSmain", &FPSController::FPSmain)
        .field("GunView", &FPSController::GunView)
        .field("sensitivityXMult", &FPSController::sensitivityXMult)
        .field("sensitivityYMult", &FPSController::sensitivityYMult)
        .field("sensitivityX", &FPSController::sensitivityX)
        .field("sensitivityY", &FPSController::sensitivityY)
        .field("minimumX", &FPSController::minimumX)
        .field("maximumX", &FPSController::maximumX)
        .field("minimumY", &FPSController::minimumY)
        .field("maximumY", &FPSController::maximumY)
        .field("delayMouse", &FPSController::delayMouse)
        .field("noiseX", &FPSController::noiseX)
        .field("noiseY", &FPSController::noiseY)
        .field("Noise", &FPSController::Noise)
        .field("rotationX", &FPSController::rotationX)
        .field("rotationY", &FPSController::rotationY)
        .field("rotationXtemp", &FPSController::rotationXtemp)
        .field("rotationYtemp", &FPSController::rotationYtemp)
        .field("originalRotation", &FPSController::originalRotation)
        .field("noisedeltaX", &FPSController::noisedeltaX)
        .field("noisedeltaY", &FPSController::noisedeltaY)
        .field("stunY", &FPSController::stunY)
        .field("breathHolderValtarget", &FPSController::breathHolderValtarget)
        .field("breathHolderVal", &FPSController::breathHolderVal)
        .field("direction", &FPSController::direction)
        .field("rotationDif", &FPSController::rotationDif)
        .field("positionDif", &FPSController::positionDif)
        .field("lastRotation", &FPSController::lastRotation)
        .field("localCameraPositionTemp", &FPSController::localCameraPositionTemp)
        .field("localCameraRotationTemp", &FPSController::localCameraRotationTemp)
        .field("localCameraRotationOffset", &FPSController::localCameraRotationOffset)
        .operation("Jump", &FPSController::Jump)
        .operation("Boost", &FPSController::Boost)
        .operation("Holdbreath", &FPSController::Holdbreath)
        .operation("Stun", &FPSController::Stun)
        .operation("HideGun", &FPSController::HideGun);
}

// --- small operations ---------------------------------------------------------------------

void FPSController::Aim(engine::Vec2 aim) { mouseDirection = aim; }

// Passes on the held state. The motor starts a jump on the change from false to true, so a false
// must reach it before the next jump.
void FPSController::Jump(bool jump) {
    if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

// Needs calling repeatedly to hold a run, because onFrame eases the multiplier back towards 1.
void FPSController::Boost(float mult) {
    if (CharacterMotor* m = motor.get()) m->boostMults = mult;
}

// Sets only the goal; onFrame eases the sway scale towards it. A goal of 0 stills the sway and 1
// gives it in full.
void FPSController::Holdbreath(float val) { breathHolderValtarget = val; }

// Replaces the current kick rather than adding to it, so repeated calls do not pile up.
void FPSController::Stun(float val) { stunY = val; }

// An Euler offset in degrees on the camera's rest rotation; onPhysicsStep fades it out.
void FPSController::CameraForceRotation(engine::Vec3 axis) { localCameraRotationOffset = axis; }

// True shows the gun and false hides it, despite the method's name. Only the gun camera is
// switched.
void FPSController::HideGun(bool visible) {
    if (engine::Camera* gunCamera = GunView.get()) gunCamera->setEnabled(visible);
}

// Takes off at most one full turn before clamping: 400 becomes 40 and -400 becomes -40, while
// exactly 360 stays 360.
float FPSController::ClampAngle(float angle, float min, float max) {
    // NaN fails both comparisons below and would otherwise reach the rotation.
    if (std::isnan(angle)) angle = 0.0f;
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return engine::clamp(angle, min, max);
}

// --- walking ------------------------------------------------------------------------------

void FPSController::Move(engine::Vec3 directionVector) {
    if (!directionVector.isFinite()) {
        reportOnce("", "walking input is not finite; its bad parts read as 0");
        directionVector = {finiteOrZero(directionVector.x), finiteOrZero(directionVector.y),
                           finiteOrZero(directionVector.z)};
    }
    // Keeps the input as given, before the response curve and the turn into world space.
    direction = directionVector;

    engine::Vec3 wanted = directionVector;
    // A zero vector skips the block, which would divide by a length of 0.
    if (wanted != engine::Vec3::zero()) {
        // In double so that a huge stick value still gives its direction rather than an
        // overflowed length; a half deflection asks for a quarter of the speed.
        const double x = wanted.x, y = wanted.y, z = wanted.z;
        const double length = std::sqrt(x * x + y * y + z * z);
        const double response = std::min(1.0, length);
        // Scales the vector to the length of the response. An input of 0.5 gives k = 0.25 / 0.5 =
        // 0.5 and a result of 0.25; a diagonal (1, 0, 1) gives k of about 0.71 and a result of
        // length 1, so diagonals are no faster.
        const double k = response * response / length;
        wanted = {static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k)};
    }

    // Walking follows where the player faces, never where he looks up or down.
    const float yaw = turned().transform().eulerAngles().y;
    if (CharacterMotor* m = motor.get()) m->inputMoveDirection = engine::Quat::fromEuler(0.0f, yaw, 0.0f) * wanted;
}

// --- lifecycle ----------------------------------------------------------------------------

void FPSController::onFirstUpdate() {
    // A camera already assigned is kept; otherwise the first one found under the children, in
    // their order, is taken.
    if (!FPSCamera) {
        for (engine::SceneObject* child : object().children()) {
            if (engine::Camera* camera = child->getComponentInChildren<engine::Camera>()) {
                FPSCamera = camera;
                break;
            }
        }
    }
    if (engine::Camera* camera = FPSCamera.get()) {
        // The rest pose is read once, before any bob has been applied. Reading it later would
        // build the current bob into the rest position.
        localCameraPositionTemp = camera->transform().localPosition();
        localCameraRotationTemp = camera->transform().localRotation();
    }
    if (!motor) motor = object().getComponent<CharacterMotor>();
    // Contacts must never tip the player over; the look alone turns him.
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->freezeRotation = true;
    // The look angles are relative to this rotation, so rotationX and rotationY of 0 mean the
    // starting pose.
    originalRotation = transform().localRotation();
}

void FPSController::onFrame() {
    const engine::Clock& clock = time();
    const float timeScale = clock.timeScale();

    // A run lasts while the button keeps setting the boost; it fades back to a walk.
    if (CharacterMotor* m = motor.get(); m && std::isfinite(m->boostMults))
        m->boostMults += (1.0f - m->boostMults) * clock.delta();

    stunY = checked(stunY, 0.0f, "stunY");
    // Loses a twentieth per frame, whatever the frame's length: 10 becomes 9.5, then about 9.03.
    stunY += (0.0f - stunY) / 20.0f;

    if (Noise) {
        const int r1 = random().range(-10, 10);
        const int r2 = random().range(-10, 10);
        const double t = clock.gameTime();
        // Moves a hundredth of the way towards a random sample, which smooths the jitter into a
        // drift. With noiseX 5, a cosine of 1 and r1 10 the sample is 10, so a drift of 0 becomes
        // 0.1. A time scale of 0 leaves the drift as it is.
        noisedeltaX += timeScale * (noiseX * static_cast<float>(std::cos(t)) * static_cast<float>(r1) / 5.0f - noisedeltaX) / 100.0f;
        noisedeltaY += timeScale * (noiseY * static_cast<float>(std::sin(t)) * static_cast<float>(r2) / 5.0f - noisedeltaY) / 100.0f;
    } else {
        // Without the reset, the last drift would keep pushing the targets after the noise is
        // switched off.
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
    }

    // Runs after the noise, which it consumes, and before the limits, which must apply to the new
    // angles.
    updateTargets(timeScale);

    // A full turn looks the same as 0. Angle and target must reset together: a target left near
    // 360 would spin the view round again.
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // The pitch target is limited too. With a maximumY of 60, a target left at 90 would swallow 30
    // degrees of downward movement before the view began to drop.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    // Pitch turns about the left axis so that a positive angle raises the view; the kick is
    // shown but never written into the aim, which settles back as the kick decays.
    const engine::Quat yaw = engine::Quat::angleAxis(rotationX, engine::Vec3::up());
    // The kick joins after the clamp, so it can lift the view beyond maximumY for a moment.
    const engine::Quat pitch = engine::Quat::angleAxis(rotationY + stunY, engine::Vec3::left());
    // Pitch is applied within the yawed frame; swapping the two would tilt the horizon when
    // looking up or down while turned.
    turned().transform().setLocalRotation(originalRotation * yaw * pitch);

    breathHolderValtarget = checked(breathHolderValtarget, 1.0f, "breathHolderValtarget");
    // Closes a tenth of the gap per frame: from 1 towards 0 it goes 0.9, then 0.81. The targets
    // were already updated above, so a change shows in the next frame's sway.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;

    if (engine::Camera* camera = FPSCamera.get()) {
        // Read after the look rotation is set, so that a camera below the turned object includes
        // this frame's turn in rotationDif.
        const engine::Vec3 angles = camera->transform().eulerAngles();
        rotationDif = angles - lastRotation;
        lastRotation = angles;
    }
}

void FPSController::updateTargets(float timeScale) {
    // The repaired values are written back to the fields, so a bad one does not return next frame
    // unless it is set again.
    mouseDirection.x = checked(mouseDirection.x, 0.0f, "mouseDirection");
    mouseDirection.y = checked(mouseDirection.y, 0.0f, "mouseDirection");
    sensitivityXMult = checked(sensitivityXMult, 1.0f, "sensitivityXMult");
    sensitivityYMult = checked(sensitivityYMult, 1.0f, "sensitivityYMult");

    // Input counts per frame and is not scaled by the time scale, so targets still move while the
    // view is frozen. The product is formed in double because large floats could overflow.
    rotationXtemp = addToTarget(rotationXtemp, static_cast<double>(mouseDirection.x) * sensitivityX * sensitivityXMult +
                                                   static_cast<double>(noisedeltaX) * breathHolderVal);
    rotationYtemp = addToTarget(rotationYtemp, static_cast<double>(mouseDirection.y) * sensitivityY * sensitivityYMult +
                                                   static_cast<double>(noisedeltaY) * breathHolderVal);

    // A local copy, so the setting itself stays unchanged when the fallback of 1 is used. Zero
    // would divide by zero, and an infinite delay would stop the view.
    float delay = delayMouse;
    if (!std::isfinite(delay) || delay <= 0.0f) {
        reportOnce("delayMouse",
                   engine::cat("is ", delayMouse, ", not a positive number; the view follows without lag"));
        delay = 1.0f;
    }
    // With a delay of 3 and a time scale of 1, a gap of 30 degrees shrinks by 10 in this frame. A
    // time scale of 0 holds the view still.
    rotationX += (rotationXtemp - rotationX) / delay * timeScale;
    rotationY += (rotationYtemp - rotationY) / delay * timeScale;
}

// --- camera bob ---------------------------------------------------------------------------

void FPSController::onPhysicsStep() {
    const float step = time().delta();

    const engine::CharacterController* controller = nullptr;
    if (CharacterMotor* m = motor.get()) controller = m->controller.get();
    // Covers a missing motor as well as a motor whose controller is not set yet.
    if (!controller) controller = object().getComponent<engine::CharacterController>();
    // Half the full speed, vertical part included, so the thresholds of 3 and 1 below stand for 6
    // and 2 m/s.
    const float s = controller ? 0.5f * controller->velocity().length() : 0.0f;

    float frequency = 0.0f;
    float amplitude = 1.0f;
    if (s > 3.0f) {
        frequency = 1.8f;
        amplitude = 2.0f;
    } else if (s > 1.0f) {
        frequency = 1.0f;
    }

    // A NaN would survive the fade below and stay in the camera's rotation for good.
    localCameraRotationOffset.x = checked(localCameraRotationOffset.x, 0.0f, "localCameraRotationOffset");
    localCameraRotationOffset.y = checked(localCameraRotationOffset.y, 0.0f, "localCameraRotationOffset");
    localCameraRotationOffset.z = checked(localCameraRotationOffset.z, 0.0f, "localCameraRotationOffset");
    // Fades before the camera check, so an offset runs out even without a camera. A step of 0.02 s
    // removes 6 percent: 10 becomes 9.4.
    localCameraRotationOffset = engine::lerp(localCameraRotationOffset, engine::Vec3::zero(), step * 3.0f);

    engine::Camera* camera = FPSCamera.get();
    if (!camera) return;
    engine::Transform& view = camera->transform();
    // Kept in double so the bob's phase stays smooth after a long time in play.
    const double t = time().gameTime();
    // Standing still (frequency 0) the cosine stays at 1: the camera settles 0.3 above rest.
    const engine::Vec3 bob{amplitude * 0.2f * static_cast<float>(std::sin(frequency * 5.0 * t)),
                           amplitude * 0.3f * static_cast<float>(std::cos(frequency * 10.0 * t)), 0.0f};
    // The camera eases towards the bob instead of jumping to it, which also softens the switch
    // between walking and running. The vertical wave runs at twice the sideways rate, giving two
    // rises per sideways cycle.
    view.setLocalPosition(engine::lerp(view.localPosition(), localCameraPositionTemp + bob, step * 3.0f));
    const engine::Quat wanted = engine::Quat::fromEuler(localCameraRotationTemp.euler() + localCameraRotationOffset);
    view.setLocalRotation(engine::lerp(view.localRotation(), wanted, step * 3.0f));
}

// --- helpers ------------------------------------------------------------------------------

engine::SceneObject& FPSController::turned() const {
    // Both the look and the walking direction go through this choice, so they stay in agreement
    // whether or not FPSmain is set.
    if (engine::SceneObject* main = FPSmain.get()) return *main;
    return object();
}

// Tests only for finiteness; a finite value passes unchanged however far out of range, so limits
// are left to the caller.
float FPSController::checked(float value, float fallback, const char* field) {
    if (std::isfinite(value)) return value;
    reportOnce(field, engine::cat("is not finite; read as ", fallback));
    return fallback;
}

} // namespace game::weapon
