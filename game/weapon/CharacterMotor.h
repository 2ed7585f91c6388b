#pragma once

#include "engine/core/Vec.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <string>

namespace game::weapon {

/// Walks the player's capsule: every physics step it turns the wanted direction into a ground
/// velocity (accelerating towards the speed for that direction, boosted while running), adds
/// gravity and jumps, and moves the character controller by the result. The look controller
/// and the input controller write its inputs; the rifle and the camera bob read the speed of
/// its controller.
class CharacterMotor : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CharacterMotor>& type);

    /// Wanted movement in world space, length at most 1.
    engine::Vec3 inputMoveDirection;
    /// Jump button held.
    bool inputJump = false;
    /// Speed multiplier: 1.7 while running, easing back to 1.
    float boostMults = 1.0f;
    /// The capsule moved; found on the same object when unset.
    engine::Ref<engine::CharacterController> controller;
    /// Whose yaw counts as forward when choosing between the forward, sideways and backwards
    /// speeds: the view's, when the look turns a child of the player root. This object when unset.
    engine::Ref<engine::Transform> heading;

    /// Accept input at all (a cutscene or a dead player stands still).
    bool canControl = true;
    /// Top speeds, m/s, before the boost.
    float maxForwardSpeed = 3.0f;
    float maxSidewaysSpeed = 2.5f;
    float maxBackwardsSpeed = 2.0f;
    /// m/s² towards the wanted velocity, on the ground and in the air.
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 8.0f;
    /// m/s² downwards, and the fastest fall, m/s.
    float gravity = 20.0f;
    float maxFallSpeed = 20.0f;
    /// Height of a jump, metres; 0 disables jumping.
    float jumpHeight = 1.0f;

    /// Current velocity, m/s.
    engine::Vec3 velocity() const { return m_velocity; }
    bool grounded() const { return m_grounded; }

    void onFirstUpdate() override;
    void onPhysicsStep() override;

private:
    /// The wanted ground velocity for this step's input, m/s, world space.
    engine::Vec3 wantedVelocity();
    /// A setting or input that is not finite is reported once per field and read as `fallback`.
    float checked(float value, float fallback, const char* field);

    engine::Vec3 m_velocity;
    bool m_grounded = false;
    bool m_jumping = false;
    bool m_jumpWasHeld = false;
};

} // namespace game::weapon
