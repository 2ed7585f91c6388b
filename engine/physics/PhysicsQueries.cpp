// Ray, overlap and sweep queries against the world as it is at the moment of the call.

#include "engine/core/Log.h"
#include "engine/physics/BulletInternal.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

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
        Collider* c = e->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.normal = fromBt(n).normalized();
        hit.distance = r.m_hitFraction; // scaled to metres by the caller
        hit.transform = &c->object().transform();
        if (all) {
            // A mesh or a height field reports every triangle the ray crosses: keep the nearest.
            for (RaycastHit& h : out)
                if (h.collider == c) {
                    if (r.m_hitFraction < h.distance) h = hit;
                    return m_closestHitFraction;
                }
            out.push_back(hit);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        if (out.empty()) out.push_back(hit);
        else out.front() = hit;
        return r.m_hitFraction;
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

void castRay(const btCollisionWorld& world, Vec3 origin, Vec3 unit, float length, std::uint32_t mask,
             QueryTriggers triggers, bool all, std::vector<RaycastHit>& out) {
    const btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    RayCollector collector(mask, triggers, all, out);
    world.rayTest(from, to, collector);
    for (RaycastHit& h : out) {
        h.point = origin + unit * (h.distance * length);
        h.distance *= length;
        if (dot(h.normal, unit) > 0.0f) h.normal = -h.normal;
    }
    if (all) std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                                QueryTriggers triggers) const {
    Vec3 unit;
    float length = 0.0f;
    if (!prepareRay(origin, direction, maxDistance, unit, length)) return std::nullopt;
    std::vector<RaycastHit> out;
    castRay(m_impl->world, origin, unit, length, mask, triggers, false, out);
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
    castRay(m_impl->world, origin, unit, length, mask, triggers, true, out);
    return out.size();
}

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
    // A zero radius still finds colliders that contain the point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Collector collector(mask, triggers, out);
    m_impl->world.contactTest(&probe, collector);
    return out;
}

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
    Closest cb(*this, self, to - from);
    if ((to - from).length2() < 1e-14f) return cb.hit;
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                          cb, 0.0f);
    return cb.hit;
}

} // namespace engine
