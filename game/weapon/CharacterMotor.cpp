#include "game/weapon/CharacterMotor.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace game::weapon {

namespace {

// No run, jump or fall is faster than this, m/s; a setting or boost far out of range must not
// fling the capsule across the level in one step.
constexpr float kSpeedLimit = 200.0f;

/// Moves `from` towards `to` by at most `maxStep` (a length).
engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 gap = to - from;
    const float length = gap.length();
    if (length <= maxStep || length <= 0.0f) return to;
    return from + gap * (maxStep / length);
}

/// Top speed along a unit direction given in the character's own frame: the speeds forward (or
/// backwards) and sideways are the half-axes of an ellipse, so a diagonal blends them smoothly.
double speedAlong(double localX, double localZ, double sideways, double ahead) {
    double inverseSquare = 0.0;
    if (std::fabs(localX) > 1e-9) {
        if (sideways <= 0.0) return 0.0;
        inverseSquare += (localX / sideways) * (localX / sideways);
    }
    if (std::fabs(localZ) > 1e-9) {
        if (ahead <= 0.0) return 0.0;
        inverseSquare += (localZ / ahead) * (localZ / ahead);
    }
    return inverseSquare > 0.0 ? 1.0 / std::sqrt(inverseSquare) : 0.0;
}

} // namespace

void CharacterMotor::describe(engine::TypeBuilder<CharacterMotor>& type) {
    type.field("inputMoveDirection", &CharacterMotor::inputMoveDirection)
        .field("inputJump", &CharacterMotor::inputJump)
        .field("boostMults", &CharacterMotor::boostMults)
        .field("controller", &CharacterMotor::controller)
        .field("heading", &CharacterMotor::heading)
        .field("canControl", &CharacterMotor::canControl)
        .field("maxForwardSpeed", &CharacterMotor::maxForwardSpeed)
        .field("maxSidewaysSpeed", &CharacterMotor::maxSidewaysSpeed)
        .field("maxBackwardsSpeed", &CharacterMotor::maxBackwardsSpeed)
        .field("maxGroundAcceleration", &CharacterMotor::maxGroundAcceleration)
        .field("maxAirAcceleration", &CharacterMotor::maxAirAcceleration)
        .field("gravity", &CharacterMotor::gravity)
        .field("maxFallSpeed", &CharacterMotor::maxFallSpeed)
        .field("jumpHeight", &CharacterMotor::jumpHeight);
}

void CharacterMotor::onFirstUpdate() {
    if (!controller) controller = object().getComponent<engine::CharacterController>();
    if (!controller) reportOnce("controller", "no character controller on the object; the player cannot move");
}

void CharacterMotor::onPhysicsStep() {
    const float step = time().delta();
    engine::CharacterController* capsule = controller.get();
    if (!capsule || !(step > 0.0f)) return;

    const float fall = std::min(std::max(checked(gravity, 0.0f, "gravity"), 0.0f), kSpeedLimit / step);
    const float fallCap = std::clamp(checked(maxFallSpeed, kSpeedLimit, "maxFallSpeed"), 0.0f, kSpeedLimit);
    const float acceleration = checked(m_grounded ? maxGroundAcceleration : maxAirAcceleration, 0.0f,
                                       m_grounded ? "maxGroundAcceleration" : "maxAirAcceleration");

    engine::Vec3 ground{m_velocity.x, 0.0f, m_velocity.z};
    ground = moveTowards(ground, wantedVelocity(), std::max(acceleration, 0.0f) * step);

    // A jump starts on the press, not while the button stays down, and only from the ground.
    const bool held = canControl && inputJump;
    const bool pressed = held && !m_jumpWasHeld;
    m_jumpWasHeld = held;
    float rise = m_velocity.y;
    const float height = checked(jumpHeight, 0.0f, "jumpHeight");
    if (m_grounded && pressed && height > 0.0f && fall > 0.0f) {
        rise = std::min(std::sqrt(2.0f * fall * height), kSpeedLimit);
        m_jumping = true;
    }
    const float nextRise = std::max(rise - fall * step, -fallCap);

    // The average of the vertical speeds over the step traces the exact arc, so a jump peaks at
    // jumpHeight whatever the step length.
    const engine::Vec3 displacement{ground.x * step, 0.5f * (rise + nextRise) * step, ground.z * step};
    const engine::MoveFlags flags = capsule->move(displacement);
    m_grounded = capsule->isGrounded();

    // Walls and slopes take away what the capsule could not do.
    const engine::Vec3 achieved = capsule->velocity();
    m_velocity = achieved.isFinite() ? engine::Vec3{achieved.x, nextRise, achieved.z} : engine::Vec3{0.0f, nextRise, 0.0f};
    if ((m_grounded || engine::has(flags, engine::MoveFlags::Below)) && m_velocity.y < 0.0f) {
        m_velocity.y = 0.0f;
        m_jumping = false;
    }
    if (engine::has(flags, engine::MoveFlags::Above) && m_velocity.y > 0.0f) m_velocity.y = 0.0f;
}

engine::Vec3 CharacterMotor::wantedVelocity() {
    if (!canControl) return {};
    if (!inputMoveDirection.isFinite()) {
        reportOnce("inputMoveDirection", "is not finite; read as zero");
        inputMoveDirection = {};
    }
    if (!std::isfinite(boostMults)) boostMults = checked(boostMults, 1.0f, "boostMults");

    // Only the ground plane counts; in double so that a huge request keeps its direction.
    const double x = inputMoveDirection.x;
    const double z = inputMoveDirection.z;
    const double length = std::sqrt(x * x + z * z);
    if (length <= 0.0) return {};
    const engine::Vec3 unit{static_cast<float>(x / length), 0.0f, static_cast<float>(z / length)};
    const double deflection = std::min(length, 1.0);

    const engine::Transform* facing = heading.get();
    const float yaw = (facing ? *facing : transform()).eulerAngles().y;
    const engine::Vec3 local = engine::Quat::fromEuler(0.0f, -yaw, 0.0f) * unit;
    const double ahead = local.z > 0.0f ? maxForwardSpeed : maxBackwardsSpeed;
    double speed = speedAlong(local.x, local.z, maxSidewaysSpeed, ahead) * boostMults * deflection;
    speed = std::isfinite(speed) ? std::clamp(speed, 0.0, static_cast<double>(kSpeedLimit)) : 0.0;
    return unit * static_cast<float>(speed);
}

float CharacterMotor::checked(float value, float fallback, const char* field) {
    if (std::isfinite(value)) return value;
    reportOnce(field, engine::cat("is not finite; read as ", fallback));
    return fallback;
}

} // namespace game::weapon
