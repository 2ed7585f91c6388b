/*
 * Ties a collider component to the physics world and tells when its built shape is out of date.
 * Enabling and disabling hand the collider to PhysicsWorld; while it is in the world, m_entry
 * leads to its Bullet object, from which the body and bounds are read. Shape changes are found by
 * comparing the current fields with the copy made by rememberShapeFields().
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

PhysicsWorld* Collider::world() const {
    PhysicsWorld* w = runtime().system<PhysicsWorld>();
    if (!w) log::warning(cat(type().name(), " on '", object().name(), "': the runtime has no physics world"));
    return w;
}

void Collider::onEnable() {
    if (PhysicsWorld* w = world()) w->colliderEnabled(*this);
}

void Collider::onDisable() {
    // Asks the runtime directly rather than through world(), so a runtime with no physics world
    // logs nothing here.
    if (PhysicsWorld* w = runtime().system<PhysicsWorld>()) w->colliderDisabled(*this);
}

const std::string& Collider::tag() const { return object().tag(); }

Rigidbody* Collider::attachedRigidbody() const {
    return m_entry && m_entry->kind == physics_detail::Kind::Body ? m_entry->body : nullptr;
}

Bounds Collider::bounds() const {
    if (!m_entry) {
        const Vec3 p = object().transform().position();
        return Bounds::between(p, p);
    }
    btVector3 lo, hi;
    const btTransform& pose = m_entry->co->getWorldTransform();
    if (m_entry->kind == physics_detail::Kind::Body) {
        // A body's entry can hold several shapes, so only this collider's child is measured, at
        // the body's pose times the child's local one. An index of -1 is read as 0.
        const auto& child = m_entry->shapes[static_cast<std::size_t>(std::max(m_childIndex, 0))];
        child.shape->getAabb(pose * child.local, lo, hi);
    } else {
        m_entry->co->getCollisionShape()->getAabb(pose, lo, hi);
    }
    return Bounds::between(physics_detail::fromBt(lo), physics_detail::fromBt(hi));
}

void Collider::refreshShape() {
    // No field count matches -1, so shapeFieldsChanged() returns true until rememberShapeFields()
    // runs, even if the collider is inactive now.
    m_builtCount = -1;
    if (PhysicsWorld* w = runtime().system<PhysicsWorld>(); w && isActiveAndEnabled()) w->refreshCollider(*this);
}

bool Collider::shapeFieldsChanged() const {
    float now[kWatched + 4];
    // The subclass's n values come first, then four shared ones: two size fields make six.
    // rememberShapeFields() must keep this same order.
    const int n = watchedFields(now);
    now[n] = center.x;
    now[n + 1] = center.y;
    now[n + 2] = center.z;
    now[n + 3] = isTrigger ? 1.0f : 0.0f;
    if (n + 4 != m_builtCount) return true;
    for (int i = 0; i < m_builtCount; ++i)
        // Compare bit patterns so NaN fields do not read as changed every step.
        if (!(now[i] == m_builtFields[i]) && !(now[i] != now[i] && m_builtFields[i] != m_builtFields[i])) return true;
    return false;
}

void Collider::rememberShapeFields() {
    const int n = watchedFields(m_builtFields);
    m_builtFields[n] = center.x;
    m_builtFields[n + 1] = center.y;
    m_builtFields[n + 2] = center.z;
    m_builtFields[n + 3] = isTrigger ? 1.0f : 0.0f;
    m_builtCount = n + 4;
}

} // namespace engine
