// Triggers are found by overlap after each step, which a fast body can miss entirely: the
// player's bullet covers about 16 m per step and the enemies' alert sensors must still hear
// it pass. Bodies that moved further than half their own size are swept along their path.

#include "engine/physics/internal/BulletInternal.h"
#include "engine/physics/internal/ShapeQueries.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;

namespace {

// Contacts closer than this count as touching, as in the overlap test after each step.
constexpr float kSweepTouchDistance = 0.005f;

/// Whether one part of a body, where the step left it, overlaps a trigger.
bool partOverlaps(const btCollisionWorld& world, const Entry& body, int part, btCollisionObject& trigger) {
    struct Any : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                                 int, int) override {
            if (cp.getDistance() <= kSweepTouchDistance) found = true;
            return 0;
        }
        bool found = false;
    } any;
    btCollisionObject probe;
    probe.setCollisionShape(body.compound->getChildShape(part));
    probe.setWorldTransform(body.co->getWorldTransform() * body.compound->getChildTransform(part));
    const_cast<btCollisionWorld&>(world).contactPairTest(&probe, &trigger, any);
    return any.found;
}

/// Every trigger the segment from `from` to `to` enters, for one body collider.
struct TriggerRay final : btBroadphaseRayCallback {
    TriggerRay(const PhysicsWorld::Impl& i, const Entry& b, int p, const btVector3& f, const btVector3& t,
               std::vector<physics_detail::TriggerCrossing>& o)
        : impl(i), body(b), part(p), from(f), to(t), out(o) {
        physics_detail::aimRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = physics_detail::entryOf(co);
        // The same pairs as the overlap test forms: a trigger and a mover of another owner on
        // layers that touch.
        if (!e || e->kind != Kind::Trigger || !e->hasShape() || e->owner == body.owner) return true;
        if (!impl.layersCollide(e->object->layer(), body.object->layer())) return true;
        Collider* trigger = e->colliderAt(0);
        if (!trigger || !trigger->reportsLayer(body.object->layer())) return true;
        if (crosses(*co))
            out.push_back({trigger, body.colliders[static_cast<std::size_t>(part)], partOverlaps(impl.world, body, part, *co)});
        return true;
    }

    bool crosses(btCollisionObject& co) const {
        float fraction = 0.0f;
        btVector3 normal;
        const btCollisionShape& shape = *co.getCollisionShape();
        const physics_detail::CastResult r =
            physics_detail::rayPrimitive(shape, co.getWorldTransform(), from, to, 1.0f, fraction, normal);
        if (r != physics_detail::CastResult::Unsupported) return r == physics_detail::CastResult::Hit;
        btCollisionWorld::ClosestRayResultCallback any(from, to);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &co, &shape, co.getWorldTransform(),
                                        any);
        return any.hasHit();
    }

    const PhysicsWorld::Impl& impl;
    const Entry& body;
    int part;
    btVector3 from, to;
    std::vector<physics_detail::TriggerCrossing>& out;
};

} // namespace

void physics_detail::fastPaths(const Entry& e, std::vector<CentrePath>& out) {
    out.clear();
    if (e.kind != Kind::Body || !e.hasShape()) return;
    const btTransform& now = e.co->getWorldTransform();
    const btTransform& before = e.preStepPose;
    const float travelled = (now.getOrigin() - before.getOrigin()).length();
    if (travelled == 0.0f) return;
    btVector3 lo, hi;
    e.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    if (travelled <= 0.5f * std::min({size.x(), size.y(), size.z()})) return;
    for (int i = 0; i < e.compound->getNumChildShapes(); ++i) {
        const btTransform& local = e.compound->getChildTransform(i);
        const btVector3 from = (before * local).getOrigin(), to = (now * local).getOrigin();
        if ((to - from).length2() < 1e-12f) continue;
        out.push_back({i, from, to});
    }
}

void PhysicsWorld::Impl::sweepTriggers(std::vector<physics_detail::TriggerCrossing>& crossed) const {
    std::vector<physics_detail::CentrePath> paths;
    for (const auto& ep : entries) {
        physics_detail::fastPaths(*ep, paths);
        for (const physics_detail::CentrePath& p : paths) {
            TriggerRay ray(*this, *ep, p.part, p.from, p.to, crossed);
            broadphase.rayTest(p.from, p.to, ray);
        }
    }
}

} // namespace engine
