#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

/// Which sides of the capsule touched something during the last move.
enum class MoveFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr MoveFlags operator|(MoveFlags a, MoveFlags b) {
    return static_cast<MoveFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(MoveFlags set, MoveFlags f) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(f)) != 0;
}

/// An upright capsule moved by displacements rather than forces: it slides along walls, climbs
/// steps up to `stepOffset`, walks up slopes up to `slopeLimit`, keeps to the ground when
/// walking down and reports whether it touched ground during its last move. It counts as a
/// solid collider for rays, triggers and rigid bodies (which bounce off it), and is never a
/// trigger. The capsule stays upright whatever the object's rotation. Main thread only.
class CharacterController : public Collider {
public:
    /// Metres; scaled by the larger of the object's X and Z scale.
    float radius = 0.5f;
    /// Metres tip to tip, at least two radii; scaled by the object's Y scale.
    float height = 2.0f;
    /// Highest step climbed without jumping, metres.
    float stepOffset = 0.3f;
    /// Steepest walkable ground, degrees from horizontal.
    float slopeLimit = 45.0f;

    static void describe(TypeBuilder<CharacterController>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;

    /// Moves by `displacement` (world space, metres), stopping at and sliding along solid
    /// colliders; triggers never block. A displacement that is not finite moves nothing and
    /// logs one line. Out of the world (inactive) the call does nothing.
    MoveFlags move(Vec3 displacement);
    /// Touched ground during the last move.
    bool isGrounded() const { return m_grounded; }
    /// Displacement actually made by the last move divided by the time step it was made in
    /// (the physics step inside physics-step callbacks, else the frame time), m/s.
    Vec3 velocity() const { return m_velocity; }
    MoveFlags collisionFlags() const { return m_flags; }

protected:
    int watchedFields(float* out) const override;

private:
    friend class PhysicsWorld;
    bool m_grounded = false;
    Vec3 m_velocity;
    MoveFlags m_flags = MoveFlags::None;
};

} // namespace engine
