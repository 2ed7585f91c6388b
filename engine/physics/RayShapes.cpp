// Closed-form ray casts against boxes, spheres and capsules: the bullet's rays cross thousands
// of crates, walls and soldiers every second, and these are several times cheaper than
// Bullet's iterative convex cast while giving the exact entry point.

#include "engine/physics/internal/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {

namespace {

constexpr float kParallel = 1e-12f;

/// First entry of p + d t into the sphere of radius r at the origin, t in [0, maxT]; false
/// when the ray misses, starts inside or enters later.
bool raySphere(const btVector3& p, const btVector3& d, float r, float maxT, float& t) {
    const float c = p.length2() - r * r;
    if (c <= 0.0f) return false;
    const float a = d.length2();
    const float b = p.dot(d);
    if (b >= 0.0f || a < kParallel) return false;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0.0f && t <= maxT;
}

bool rayBox(const btVector3& p, const btVector3& d, const btVector3& half, float maxT, float& t, btVector3& n) {
    float tNear = -1e30f, tFar = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (p[i] < -half[i] || p[i] > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-half[i] - p[i]) * inv, t2 = (half[i] - p[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Starting inside (or the box lying behind) is not a hit.
    if (axis < 0 || tNear < 0.0f || tNear > maxT) return false;
    t = tNear;
    n.setValue(0, 0, 0);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool rayCapsule(const btVector3& p, const btVector3& d, float r, float halfHeight, float maxT, float& t, btVector3& n) {
    // Inside the capsule: no hit.
    const float py = std::clamp(p.y(), -halfHeight, halfHeight);
    if ((p - btVector3(0, py, 0)).length2() <= r * r) return false;
    bool found = false;
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > kParallel) {
        const float b = p.x() * d.x() + p.z() * d.z();
        const float c = p.x() * p.x() + p.z() * p.z() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float y = p.y() + d.y() * tc;
            if (tc >= 0.0f && tc <= maxT && std::fabs(y) <= halfHeight) {
                t = tc;
                n = btVector3(p.x() + d.x() * tc, 0.0f, p.z() + d.z() * tc) / r;
                found = true;
            }
        }
    }
    for (const float cy : {halfHeight, -halfHeight}) {
        const btVector3 local = p - btVector3(0, cy, 0);
        float ts = 0.0f;
        if (raySphere(local, d, r, found ? t : maxT, ts)) {
            t = ts;
            n = (local + d * ts) / r;
            found = true;
        }
    }
    return found;
}

} // namespace

CastResult rayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                        float maxFraction, float& fraction, btVector3& normal) {
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
        return CastResult::Unsupported;
    const btMatrix3x3& basis = pose.getBasis();
    // Into the shape's frame: rotation is orthonormal, so its transpose inverts it.
    const btVector3 p = (from - pose.getOrigin()) * basis;
    const btVector3 d = (to - from) * basis;
    btVector3 n;
    float t = 0.0f;
    bool hit = false;
    if (type == BOX_SHAPE_PROXYTYPE) {
        hit = rayBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxFraction, t, n);
    } else if (type == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape&>(shape).getRadius();
        hit = raySphere(p, d, r, maxFraction, t);
        if (hit) n = (p + d * t) / r;
    } else {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        if (capsule.getUpAxis() != 1) return CastResult::Unsupported;
        hit = rayCapsule(p, d, capsule.getRadius(), capsule.getHalfHeight(), maxFraction, t, n);
    }
    if (!hit) return CastResult::Miss;
    fraction = t;
    normal = basis * n;
    return CastResult::Hit;
}

} // namespace engine::physics_detail
