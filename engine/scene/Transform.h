#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object, local to its parent, with the world pose
/// derived on demand and cached until the object or an ancestor moves. Children keep their
/// order. World scale is the product of the scales (shear from rotated non-uniform scale is
/// not modelled).
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *m_owner; }

    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);
    /// Local Euler angles in degrees, each in 0..360.
    Vec3 localEulerAngles() const { return m_localRotation.euler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setPositionAndRotation(Vec3 p, Quat r);
    /// World Euler angles in degrees, each in 0..360.
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    /// Turns the object so its forward axis points along `direction` (ignored when zero).
    void setForward(Vec3 direction);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    /// Rotates by Euler angles in degrees about the object's own axes.
    void rotateLocal(Vec3 degrees) { setLocalRotation(m_localRotation * Quat::fromEuler(degrees)); }
    /// Turns the forward axis towards a world point.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    // --- hierarchy --------------------------------------------------------------------------
    Transform* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    /// The child at `index` in child order, or null when out of range.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int siblingIndex() const;
    /// Makes this a child of `parent` (null: a root). With `keepWorldPose` the object stays where
    /// it is in the world; otherwise its local values are kept. Refuses to create a cycle and
    /// to move a destroyed object.
    bool setParent(Transform* parent, bool keepWorldPose = true);
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    /// Changes whenever the world pose may have changed (the object or an ancestor was moved).
    /// Systems that mirror poses, such as physics, compare it with the value they last saw.
    std::uint64_t poseVersion() const;

private:
    friend class SceneObject;
    friend class Scene;

    void invalidate();
    void refresh() const;
    void detachFromParent();
    bool attach(Transform* parent, bool keepWorldPose);

    SceneObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();

    mutable Vec3 m_worldPosition;
    mutable Quat m_worldRotation;
    mutable Vec3 m_worldScale = Vec3::one();
    mutable bool m_dirty = true;
    mutable std::uint64_t m_version = 0;
};

} // namespace engine
