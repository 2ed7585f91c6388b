#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct Entry;
}

/// Makes its object a simulated body built from the solid colliders on the same object.
/// A dynamic body moves under gravity, forces and contacts and writes its pose back to the
/// transform after every physics step; a kinematic one follows its transform and pushes
/// dynamic bodies aside. Public fields may be changed at any time; they are applied before
/// the next physics step. Main thread only.
class Rigidbody : public Component {
public:
    /// Kilograms; values that are not positive and finite are read as 1 (logged once).
    float mass = 1.0f;
    /// Linear drag per second: each step the velocity is multiplied by 1 / (1 + drag × step).
    float drag = 0.0f;
    /// The same for the angular velocity.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    /// Contacts and torques never turn the body.
    bool freezeRotation = false;

    static void describe(TypeBuilder<Rigidbody>& type);
    void onEnable() override;
    void onDisable() override;

    /// Linear velocity, metres per second, world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Angular velocity, radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    /// Pushes the centre of mass; see ForceMode for units.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Pushes at a world point, which also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// Turns the body; newton metres about world axes for ForceMode::Force.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A blast of strength `force` at `position`: bodies farther than `radius` metres are not
    /// touched; closer ones get force × (1 − distance / radius) (the full force when radius is
    /// 0) along the line from the blast centre lowered by `upwardsModifier` metres to the
    /// body's centre, so a positive modifier also lifts the body.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Sleeping bodies cost nothing until something touches or pushes them.
    bool isSleeping() const;
    void wakeUp();
    /// True while the body is part of the physics world.
    bool inWorld() const { return m_entry != nullptr; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world() const;

    physics_detail::Entry* m_entry = nullptr;
    // Kept while the body is out of the world, restored when it comes back.
    Vec3 m_velocity;
    Vec3 m_angularVelocity;
};

} // namespace engine
