/*
 * Hands a scene object's body to the physics world and forwards velocity, force and wake calls to
 * the Bullet body behind it. Everything turns on m_entry: while it is null, velocities live in the
 * component's own fields and pushes are dropped. Vector inputs must be finite before they reach
 * Bullet. Force and torque calls also need a dynamic body and wake it, while the velocity setters
 * need only an entry.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation);
}

PhysicsWorld* Rigidbody::world() const { return runtime().system<PhysicsWorld>(); }

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = world()) w->rigidbodyEnabled(*this);
    else log::warning(cat("Rigidbody on '", object().name(), "': the runtime has no physics world"));
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = world()) w->rigidbodyDisabled(*this);
}

// While an entry exists Bullet's value is returned, since forces and contacts change it there;
// m_velocity answers only without one.
Vec3 Rigidbody::velocity() const { return m_entry ? fromBt(m_entry->rigid()->getLinearVelocity()) : m_velocity; }

void Rigidbody::setVelocity(Vec3 v) {
    if (!v.isFinite()) {
        log::warning(cat("Rigidbody on '", object().name(), "': velocity (", v.x, ", ", v.y, ", ", v.z, ") refused: not finite"));
        return;
    }
    // Stored before the entry test, so a velocity set while the body is out of the world is kept.
    m_velocity = v;
    if (!m_entry) return;
    m_entry->rigid()->setLinearVelocity(toBt(v));
    // Bullet does not wake a body when its velocity is set. Zero is left out so that repeatedly
    // stopping a sleeping body does not keep it awake.
    if (v.sqrLength() > 0.0f) m_entry->rigid()->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return m_entry ? fromBt(m_entry->rigid()->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!w.isFinite()) {
        log::warning(cat("Rigidbody on '", object().name(), "': angular velocity refused: not finite"));
        return;
    }
    m_angularVelocity = w;
    if (!m_entry) return;
    m_entry->rigid()->setAngularVelocity(toBt(w));
    if (w.sqrLength() > 0.0f) m_entry->rigid()->activate(true);
}

namespace {

// Pushes on a kinematic body or one out of the world are ignored without a log and are not stored
// for later.
bool usable(const physics_detail::Entry* e) { return e && e->dynamic(); }

bool finiteOrLog(const Rigidbody& body, const char* what, Vec3 v) {
    if (v.isFinite()) return true;
    log::warning(cat("Rigidbody on '", body.object().name(), "': ", what, " (", v.x, ", ", v.y, ", ", v.z, ") refused: not finite"));
    return false;
}

} // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!finiteOrLog(*this, "force", force) || !usable(m_entry)) return;
    btRigidBody* b = m_entry->rigid();
    // Mass comes from the Bullet body rather than the mass field, whose edits apply only before
    // the next step. A zero inverse mass gives 0 here instead of a division by zero.
    const float m = b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(toBt(force)); break;
    // Bullet divides by mass when it integrates, so multiplying first cancels it: 3 m/s² on a 2 kg
    // body becomes 6 N.
    case ForceMode::Acceleration: b->applyCentralForce(toBt(force * m)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + toBt(force)); break;
    }
    b->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    if (!finiteOrLog(*this, "force", force) || !finiteOrLog(*this, "force position", position) || !usable(m_entry)) return;
    btRigidBody* b = m_entry->rigid();
    // Bullet wants the lever arm from the centre of mass, in world axes, not the world point
    // itself.
    const btVector3 arm = toBt(position) - b->getCenterOfMassPosition();
    const float m = b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force: b->applyForce(toBt(force), arm); break;
    case ForceMode::Acceleration: b->applyForce(toBt(force * m), arm); break;
    case ForceMode::Impulse: b->applyImpulse(toBt(force), arm); break;
    // Goes through an impulse, unlike addForce, so that the offset also adds spin.
    case ForceMode::VelocityChange: b->applyImpulse(toBt(force * m), arm); break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (!finiteOrLog(*this, "torque", torque) || !usable(m_entry)) return;
    btRigidBody* b = m_entry->rigid();
    switch (mode) {
    case ForceMode::Force: b->applyTorque(toBt(torque)); break;
    // Inverting the world inverse inertia gives the inertia tensor, which turns an angular
    // acceleration into the torque producing it.
    case ForceMode::Acceleration: b->applyTorque(b->getInvInertiaTensorWorld().inverse() * toBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(toBt(torque)); break;
    // Setting the velocity directly bypasses the angular factor that Bullet's torque calls apply,
    // so it is multiplied in here to keep locked axes still.
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + toBt(torque) * b->getAngularFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || radius < 0.0f || !std::isfinite(upwardsModifier) ||
        !position.isFinite()) {
        log::warning(cat("Rigidbody on '", object().name(), "': explosion force ", force, " radius ", radius, " modifier ",
                         upwardsModifier, " refused: not finite or negative radius"));
        return;
    }
    if (!usable(m_entry)) return;
    const Vec3 centre = fromBt(m_entry->rigid()->getCenterOfMassPosition());
    const float dist = distance(centre, position);
    if (radius > 0.0f && dist > radius) return;
    // With force 100, radius 5 and distance 2 the falloff is 0.6, giving 60; at exactly the radius
    // it is 0.
    const float falloff = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    // Only the direction uses the lowered centre; distance and falloff keep the real one. A body 3
    // m along X with modifier 4 is pushed along (0.6, 0.8, 0).
    Vec3 dir = (centre - (position - Vec3::up() * upwardsModifier)).normalized();
    // A body centred on the lowered point has no direction of its own, so it goes straight up.
    if (dir.sqrLength() == 0.0f) dir = Vec3::up();
    addForce(dir * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const {
    return m_entry && m_entry->rigid()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (m_entry) m_entry->rigid()->activate(true);
}

} // namespace engine
