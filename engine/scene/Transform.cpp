/*
 * Computes world poses from local ones lazily and keeps the parent and child links. Setters change
 * local values and mark the subtree dirty; world getters call refresh(), which rebuilds the cache
 * from the topmost dirty ancestor down. World setters convert into the parent's space and then use
 * the local setters. Links change through attach(), which SceneObject::setParent() wraps with the
 * root list and activation work.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

// One counter serves all transforms, so no two rebuilds share a number. It starts at 1, leaving 0
// for a transform never refreshed.
std::uint64_t nextPoseVersion() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// A zero axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
Vec3 safeInverseScale(Vec3 s) {
    auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

} // namespace

void Transform::invalidate() {
    // A dirty transform's descendants are all dirty already, so the walk stops there.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* c : m_children) c->invalidate();
}

void Transform::refresh() const {
    if (!m_dirty) return;
    if (m_parent) {
        // Cleaning the parent first means a clean transform has only clean ancestors, the rule
        // that lets invalidate() stop early.
        m_parent->refresh();
        m_worldRotation = (m_parent->m_worldRotation * m_localRotation).normalized();
        m_worldScale = scaled(m_parent->m_worldScale, m_localScale);
        // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
        m_worldPosition = m_parent->m_worldPosition + m_parent->m_worldRotation * scaled(m_parent->m_worldScale, m_localPosition);
    } else {
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
        m_worldPosition = m_localPosition;
    }
    m_dirty = false;
    m_version = nextPoseVersion();
}

void Transform::setLocalPosition(Vec3 p) {
    m_localPosition = p;
    invalidate();
}

void Transform::setLocalRotation(Quat r) {
    m_localRotation = r.normalized();
    invalidate();
}

void Transform::setLocalScale(Vec3 s) {
    m_localScale = s;
    invalidate();
}

Vec3 Transform::position() const {
    refresh();
    return m_worldPosition;
}

Quat Transform::rotation() const {
    refresh();
    return m_worldRotation;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return m_worldScale;
}

// Undoes the formula in refresh(): world x = 12 under that parent gives (12 - 10) / 2 = 1. On an
// axis where the parent's scale is zero the local value becomes 0.
void Transform::setPosition(Vec3 p) {
    if (m_parent) {
        m_parent->refresh();
        const Vec3 local = m_parent->m_worldRotation.inverse() * (p - m_parent->m_worldPosition);
        setLocalPosition(scaled(local, safeInverseScale(m_parent->m_worldScale)));
    } else {
        setLocalPosition(p);
    }
}

void Transform::setRotation(Quat r) {
    if (m_parent) {
        setLocalRotation(m_parent->rotation().inverse() * r.normalized());
    } else {
        setLocalRotation(r);
    }
}

// The order is free: each conversion reads the parent's pose, not this object's other values.
void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

void Transform::setForward(Vec3 direction) {
    if (direction.normalized() == Vec3{}) return;
    setRotation(Quat::lookRotation(direction, Vec3::up()));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return m_worldPosition + m_worldRotation * scaled(m_worldScale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    return scaled(m_worldRotation.inverse() * (world - m_worldPosition), safeInverseScale(m_worldScale));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 d = target - position();
    if (d.normalized() == Vec3{}) return;
    setRotation(Quat::lookRotation(d, up));
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// A root reports 0 whatever its place in the scene's root list.
int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Strict: a transform is not its own child, so attach() tests that case separately.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

// Leaves the cached world pose unmarked; the caller has to invalidate it.
void Transform::detachFromParent() {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    m_parent = nullptr;
}

// Goes through the owner, because attach() alone would leave the root lists and activation out of
// date.
bool Transform::setParent(Transform* parent, bool keepWorldPose) {
    return m_owner->setParent(parent ? &parent->object() : nullptr, keepWorldPose);
}

// Appends the object as the last child. Asking for the current parent succeeds and leaves the
// order alone.
bool Transform::attach(Transform* parent, bool keepWorldPose) {
    if (parent == m_parent) return true;
    if (parent == this || (parent && parent->isChildOf(*this))) return false;
    // The world pose must be read while the old parent is still linked.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    m_dirty = false; // force the walk below to reach the children
    invalidate();
    if (keepWorldPose) {
        if (parent) {
            const Vec3 ps = parent->lossyScale();
            // World scale 3 under a parent of scale 2 gives local 1.5. The direct write needs no
            // invalidate() since the transform is still dirty here.
            m_localScale = scaled(worldScale, safeInverseScale(ps));
        } else {
            m_localScale = worldScale;
        }
        setRotation(worldRot);
        setPosition(worldPos);
    }
    return true;
}

// Refreshes first, since a pending move gets its new number only when the pose is rebuilt. Several
// moves between two reads show up as one change.
std::uint64_t Transform::poseVersion() const {
    refresh();
    return m_version;
}

} // namespace engine
