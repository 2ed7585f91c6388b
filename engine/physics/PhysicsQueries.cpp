// Ray, overlap and sweep queries against the world as it is at the moment of the call.

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/physics/internal/ShapeQueries.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;
using physics_detail::fromBt;
using physics_detail::toBt;

namespace {

bool passes(const Entry* e, std::uint32_t mask, QueryTriggers triggers) {
    if (!e || !e->hasShape()) return false;
    if ((layerBit(e->object->layer()) & mask) == 0) return false;
    return triggers == QueryTriggers::Hit || e->kind != Kind::Trigger;
}

/// Collects ray hits through a layer and trigger filter; keeps only the nearest when `all` is
/// false.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(std::uint32_t mask_, QueryTriggers triggers_, bool all_, std::vector<RaycastHit>& out_)
        : mask(mask_), triggers(triggers_), all(all_), out(out_) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return passes(physics_detail::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const Entry* e = physics_detail::entryOf(r.m_collisionObject);
        Collider* c = e ? e->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        record(*c, r.m_hitFraction, n);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

    /// One hit at `fraction` of the ray; `distance` holds the fraction until the caller
    /// scales it to metres.
    void record(Collider& c, float fraction, const btVector3& n) {
        if (all) {
            // A mesh or a height field reports every triangle the ray crosses: keep the nearest.
            for (RaycastHit& h : out)
                if (h.collider == &c) {
                    if (fraction < h.distance) fill(h, c, fraction, n);
                    return;
                }
            fill(out.emplace_back(), c, fraction, n);
            return;
        }
        if (fraction >= m_closestHitFraction && !out.empty()) return;
        m_closestHitFraction = fraction;
        fill(out.empty() ? out.emplace_back() : out.front(), c, fraction, n);
    }

    static void fill(RaycastHit& hit, Collider& c, float fraction, const btVector3& n) {
        hit.collider = &c;
        hit.normal = fromBt(n).normalized();
        hit.distance = fraction;
        hit.transform = &c.object().transform();
    }

    std::uint32_t mask;
    QueryTriggers triggers;
    bool all;
    std::vector<RaycastHit>& out;
};

/// Checks a ray and turns it into Bullet's end points; false (after one warning) for rays
/// that cannot be cast.
bool prepareRay(Vec3 origin, Vec3 direction, float maxDistance, Vec3& unit, float& length) {
    const float len = direction.length();
    if (!origin.isFinite() || !direction.isFinite() || !(len > 1e-12f) || std::isnan(maxDistance) || maxDistance < 0.0f) {
        log::warning(cat("physics ray from (", origin.x, ", ", origin.y, ", ", origin.z, ") along (", direction.x, ", ",
                         direction.y, ", ", direction.z, ") for ", maxDistance, " m refused: no hit"));
        return false;
    }
    unit = direction / len;
    length = std::min(maxDistance, PhysicsWorld::kMaxRayLength);
    return length > 0.0f;
}

/// Walks the broadphase along the ray and tests each collider that passes the filter: boxes,
/// spheres and capsules (also as body parts) in closed form, meshes and height fields
/// through Bullet. Replaces btCollisionWorld::rayTest, whose convex cast dominated the
/// bullet's all-hit rays.
struct RayQuery final : btBroadphaseRayCallback {
    RayQuery(const btVector3& from_, const btVector3& to_, RayCollector& collector_)
        : from(from_), to(to_), collector(collector_) {
        physics_detail::aimRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = physics_detail::entryOf(co);
        if (!e || !passes(e, collector.mask, collector.triggers)) return true;
        const btCollisionShape& shape = *co->getCollisionShape();
        if (e->kind == Kind::Body) {
            const btTransform& pose = co->getWorldTransform();
            for (int i = 0; i < e->compound->getNumChildShapes(); ++i) {
                const btCollisionShape& child = *e->compound->getChildShape(i);
                if (!test(e->colliderAt(i), child, pose * e->compound->getChildTransform(i))) fallback(co, child, pose, i);
            }
            return true;
        }
        if (!test(e->colliderAt(0), shape, co->getWorldTransform())) fallback(co, shape, co->getWorldTransform(), -1);
        return true;
    }

    /// False when the shape needs Bullet.
    bool test(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
        float fraction = 0.0f;
        btVector3 normal;
        const float limit = collector.all ? 1.0f : collector.m_closestHitFraction;
        const physics_detail::CastResult r = physics_detail::rayPrimitive(shape, pose, from, to, limit, fraction, normal);
        if (r == physics_detail::CastResult::Unsupported) return false;
        if (r == physics_detail::CastResult::Hit && c) collector.record(*c, fraction, normal);
        return true;
    }

    void fallback(btCollisionObject* co, const btCollisionShape& shape, const btTransform& pose, int part) {
        const btTransform fromTrans(btQuaternion::getIdentity(), from), toTrans(btQuaternion::getIdentity(), to);
        if (part < 0) {
            btCollisionWorld::rayTestSingle(fromTrans, toTrans, co, &shape, pose, collector);
            return;
        }
        // A body part: report it under its own child index.
        struct Part : btCollisionWorld::RayResultCallback {
            Part(RayCollector& o, int i) : outer(o), index(i) { m_closestHitFraction = o.m_closestHitFraction; }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                btCollisionWorld::LocalShapeInfo info{-1, index};
                btCollisionWorld::LocalRayResult mine(r.m_collisionObject, &info, r.m_hitNormalLocal, r.m_hitFraction);
                m_closestHitFraction = outer.addSingleResult(mine, normalInWorldSpace);
                return m_closestHitFraction;
            }
            RayCollector& outer;
            int index;
        } partCallback(collector, part);
        btCollisionWorld::rayTestSingle(fromTrans, toTrans, co, &shape, pose, partCallback);
    }

    btVector3 from, to;
    RayCollector& collector;
};

void castRay(btBroadphaseInterface& broadphase, Vec3 origin, Vec3 unit, float length, std::uint32_t mask,
             QueryTriggers triggers, bool all, std::vector<RaycastHit>& out) {
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    RayCollector collector(mask, triggers, all, out);
    RayQuery query(from, to, collector);
    broadphase.rayTest(from, to, query);
    for (RaycastHit& h : out) {
        h.point = origin + unit * (h.distance * length);
        h.distance *= length;
        if (dot(h.normal, unit) > 0.0f) h.normal = -h.normal;
    }
    if (all && out.size() > 1)
        std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                                QueryTriggers triggers) const {
    Vec3 unit;
    float length = 0.0f;
    if (!prepareRay(origin, direction, maxDistance, unit, length)) return std::nullopt;
    std::vector<RaycastHit> out;
    castRay(m_impl->broadphase, origin, unit, length, mask, triggers, false, out);
    if (out.empty()) return std::nullopt;
    return out.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                                 QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, maxDistance, out, mask, triggers);
    return out;
}

std::size_t PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& out,
                                     std::uint32_t mask, QueryTriggers triggers) const {
    out.clear();
    Vec3 unit;
    float length = 0.0f;
    if (!prepareRay(origin, direction, maxDistance, unit, length)) return 0;
    castRay(m_impl->broadphase, origin, unit, length, mask, triggers, true, out);
    return out.size();
}

namespace {

/// Whether a box, a sphere or a Y-up capsule placed at `pose` comes within `radius` of `centre`
/// (touching counts), in closed form; nothing for other shapes, which Bullet then tests.
std::optional<bool> spherePrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                                    float radius) {
    const int type = shape.getShapeType();
    // Into the shape's frame: rotation is orthonormal, so its transpose inverts it.
    const btVector3 p = (centre - pose.getOrigin()) * pose.getBasis();
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        const float reach = static_cast<const btSphereShape&>(shape).getRadius() + radius;
        return p.length2() <= reach * reach;
    }
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        if (capsule.getUpAxis() != 1) return std::nullopt;
        const float h = capsule.getHalfHeight();
        const btVector3 axisPoint(0.0f, std::clamp(p.y(), -h, h), 0.0f);
        const float reach = capsule.getRadius() + radius;
        return (p - axisPoint).length2() <= reach * reach;
    }
    if (type == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 nearest(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                                std::clamp(p.z(), -half.z(), half.z()));
        return (p - nearest).length2() <= radius * radius;
    }
    return std::nullopt;
}

} // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    if (!center.isFinite() || !std::isfinite(radius) || radius < 0.0f) {
        log::warning(cat("physics sphere overlap at (", center.x, ", ", center.y, ", ", center.z, ") radius ", radius,
                         " refused: nothing found"));
        return out;
    }
    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(std::uint32_t m, QueryTriggers t, std::vector<Collider*>& o) : mask(m), triggers(t), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return passes(physics_detail::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                          triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0.0f) return 0;
            // The probe is object 0; the found collider is object 1.
            const bool probeFirst = w0->getCollisionObject()->getUserPointer() == nullptr;
            const Entry* e = physics_detail::entryOf((probeFirst ? w1 : w0)->getCollisionObject());
            if (!e) return 0;
            Collider* c = e->colliderAt(probeFirst ? index1 : index0);
            if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return 0;
        }
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<Collider*>& out;
    };
    // Boxes, spheres and capsules (a blast's crates and soldiers) are tested in closed form; the
    // rest (meshes, height fields, shapes Bullet builds otherwise) go to Bullet one object at a time.
    struct Candidates final : btBroadphaseAabbCallback {
        Candidates(btCollisionWorld& w, btCollisionObject& p, const btVector3& c, float r, Collector& col)
            : world(w), probe(p), centre(c), radius(r), collector(col) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const Entry* e = physics_detail::entryOf(co);
            if (!passes(e, collector.mask, collector.triggers)) return true;
            const btCollisionShape& shape = *co->getCollisionShape();
            if (shape.isCompound()) {
                const auto& compound = static_cast<const btCompoundShape&>(shape);
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    const std::optional<bool> near =
                        spherePrimitive(*compound.getChildShape(i),
                                        co->getWorldTransform() * compound.getChildTransform(i), centre, radius);
                    if (!near) return fallBack(*co);
                    if (*near) add(e->colliderAt(i));
                }
                return true;
            }
            const std::optional<bool> near = spherePrimitive(shape, co->getWorldTransform(), centre, radius);
            if (!near) return fallBack(*co);
            if (*near) add(e->colliderAt(-1));
            return true;
        }
        bool fallBack(btCollisionObject& co) {
            world.contactPairTest(&probe, &co, collector);
            return true;
        }
        void add(Collider* c) {
            if (c && std::find(collector.out.begin(), collector.out.end(), c) == collector.out.end())
                collector.out.push_back(c);
        }
        btCollisionWorld& world;
        btCollisionObject& probe;
        btVector3 centre;
        float radius;
        Collector& collector;
    };
    // A zero radius still finds colliders that contain the point.
    const float r = std::max(radius, 1e-4f);
    btSphereShape sphere(r);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Collector collector(mask, triggers, out);
    const btVector3 c = toBt(center);
    const btVector3 reach(r, r, r);
    Candidates candidates(m_impl->world, probe, c, r, collector);
    m_impl->broadphase.aabbTest(c - reach, c + reach, candidates);
    return out;
}


namespace {

/// Against a height field an upright capsule touches first with its lower cap: the ground is
/// a height map, so every point of the capsule's axis is at least as far from it as the
/// bottom one. That holds while the capsule stays over the grid and the field is not tilted;
/// otherwise (the grid's rim, a rotated terrain) Bullet sweeps the whole capsule.
bool sphereFor(const btConvexShape& shape, const btVector3& from, const btVector3& to, const btCollisionObject& terrain,
               btVector3& sphereFrom, float& radius) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
        sphereFrom = from;
        return true;
    }
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btTransform& pose = terrain.getWorldTransform();
    if (capsule.getUpAxis() != 1 || pose.getBasis()[1][1] < 0.9999f) return false;
    btVector3 gridLo, gridHi, lo, hi;
    terrain.getCollisionShape()->getAabb(btTransform::getIdentity(), gridLo, gridHi);
    const btVector3 a = pose.invXform(from), b = pose.invXform(to);
    lo = a;
    hi = a;
    lo.setMin(b);
    hi.setMax(b);
    radius = capsule.getRadius();
    if (lo.x() - radius < gridLo.x() || lo.z() - radius < gridLo.z() || hi.x() + radius > gridHi.x() ||
        hi.z() + radius > gridHi.z())
        return false;
    sphereFrom = from - btVector3(0, capsule.getHalfHeight(), 0);
    return true;
}

/// An upright capsule or a sphere above the top face of a box that stands upright (turned about
/// the vertical at most), moving sideways, up or straight down, can meet the box only on that
/// face: a character walking on level ground. Answered in closed form instead of by Bullet's
/// convex cast, which costs more than the rest of a move. False when the case is another one;
/// otherwise `hit` holds the nearer of what it held and the top face.
bool sweepAboveBox(const btConvexShape& shape, const btVector3& from, const btVector3& to, const btCollisionObject& box,
                   physics_detail::SweepHit& hit) {
    float radius = 0.0f, below = 0.0f; // below: from the shape's centre to its lowest sphere's
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape&>(shape).getRadius();
    } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
               static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        radius = capsule.getRadius();
        below = capsule.getHalfHeight();
    } else {
        return false;
    }
    const btTransform& pose = box.getWorldTransform();
    if (pose.getBasis()[1][1] < 0.9999f) return false;
    const btVector3 half = static_cast<const btBoxShape&>(*box.getCollisionShape()).getHalfExtentsWithMargin();
    const btVector3 lowest = pose.invXform(from - btVector3(0, below, 0));
    const btVector3 motion = pose.getBasis().transpose() * (to - from);
    const float clearance = lowest.y() - radius - half.y();
    if (clearance < -1e-4f) return false;
    // Wholly above the face's plane and not coming down: the box lies below that plane.
    if (motion.y() >= 0.0f) return true;
    if (motion.x() != 0.0f || motion.z() != 0.0f) return false;
    if (std::fabs(lowest.x()) > half.x() || std::fabs(lowest.z()) > half.z()) return false; // over an edge
    const float t = std::max(0.0f, clearance) / -motion.y();
    if (t <= 1.0f && t < hit.fraction) {
        hit.fraction = t;
        hit.normal = pose.getBasis().getColumn(1);
        hit.point = pose * btVector3(lowest.x(), half.y(), lowest.z());
        hit.hit = true;
    }
    return true;
}

} // namespace

physics_detail::SweepHit PhysicsWorld::Impl::sweep(const Entry& self, const btConvexShape& shape, const btVector3& from,
                                                   const btVector3& to) const {
    struct Closest : btCollisionWorld::ConvexResultCallback {
        Closest(const Impl& i, const Entry& s, const btVector3& m) : impl(i), self(s), motion(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Entry* e = physics_detail::entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!e || e == &self || !e->hasShape() || e->kind == Kind::Trigger || e->owner == self.owner) return false;
            return impl.layersCollide(e->object->layer(), self.object->layer());
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Surfaces we are already leaving or sliding along do not stop the move; the small
            // allowance absorbs the noise in normals of contacts that only graze.
            if (n.dot(motion) >= -0.02f * motion.length() * n.length()) return m_closestHitFraction;
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                hit.fraction = r.m_hitFraction;
                hit.normal = n.normalized();
                hit.point = r.m_hitPointLocal;
                hit.hit = true;
            }
            return m_closestHitFraction;
        }
        const Impl& impl;
        const Entry& self;
        btVector3 motion;
        physics_detail::SweepHit hit;
    };
    /// Everything whose box the swept shape's box touches, tested one by one.
    struct Candidates final : btBroadphaseAabbCallback {
        Candidates(Closest& c, const btConvexShape& s, const btVector3& f, const btVector3& t)
            : cb(c), shape(s), from(f), to(t), fromTrans(btQuaternion::getIdentity(), f), toTrans(btQuaternion::getIdentity(), t) {}
        bool process(const btBroadphaseProxy* proxy) override {
            if (cb.m_closestHitFraction <= 0.0f) return false;
            auto* p = const_cast<btBroadphaseProxy*>(proxy);
            if (!cb.needsCollision(p)) return true;
            auto* co = static_cast<btCollisionObject*>(p->m_clientObject);
            const btCollisionShape* target = co->getCollisionShape();
            btVector3 sphereFrom;
            float radius = 0.0f;
            if (target->getShapeType() == TERRAIN_SHAPE_PROXYTYPE && sphereFor(shape, from, to, *co, sphereFrom, radius)) {
                cb.hit.fraction = cb.m_closestHitFraction;
                physics_detail::sweepSphereTerrain(static_cast<const btHeightfieldTerrainShape&>(*target),
                                                   co->getWorldTransform(), sphereFrom, sphereFrom + (to - from), radius, cb.hit);
                cb.m_closestHitFraction = cb.hit.fraction;
                return true;
            }
            if (target->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                cb.hit.fraction = cb.m_closestHitFraction;
                if (sweepAboveBox(shape, from, to, *co, cb.hit)) {
                    cb.m_closestHitFraction = cb.hit.fraction;
                    return true;
                }
            }
            btCollisionWorld::objectQuerySingle(&shape, fromTrans, toTrans, co, target, co->getWorldTransform(), cb, 0.0f);
            return true;
        }
        Closest& cb;
        const btConvexShape& shape;
        btVector3 from, to;
        btTransform fromTrans, toTrans;
    };
    Closest cb(*this, self, to - from);
    if ((to - from).length2() < 1e-14f) return cb.hit;
    btVector3 lo, hi, lo2, hi2;
    shape.getAabb(btTransform(btQuaternion::getIdentity(), from), lo, hi);
    lo2 = lo + (to - from);
    hi2 = hi + (to - from);
    lo.setMin(lo2);
    hi.setMax(hi2);
    Candidates candidates(cb, shape, from, to);
    broadphase.aabbTest(lo, hi, candidates);
    return cb.hit;
}

} // namespace engine
