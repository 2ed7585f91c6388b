// Triggers are found by overlap after each step, which a fast body can miss entirely: the
// player's bullet covers about 16 m per step and the enemies' alert sensors must still hear
// it pass. Bodies that moved further than half their own size are swept along their path.

#include "engine/physics/BulletInternal.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;

namespace {

/// Every trigger the segment from `from` to `to` enters, for one body collider.
struct TriggerRay final : btBroadphaseRayCallback {
    TriggerRay(const PhysicsWorld::Impl& i, const Entry& b, Collider& c, const btVector3& f, const btVector3& t,
               std::vector<std::pair<Collider*, Collider*>>& o)
        : impl(i), body(b), collider(c), from(f), to(t), out(o) {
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
        if (!trigger) return true;
        if (crosses(*co)) out.emplace_back(trigger, &collider);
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
    Collider& collider;
    btVector3 from, to;
    std::vector<std::pair<Collider*, Collider*>>& out;
};

} // namespace

void PhysicsWorld::Impl::sweepTriggers(std::vector<std::pair<Collider*, Collider*>>& crossed) const {
    for (const auto& ep : entries) {
        const Entry& e = *ep;
        if (e.kind != Kind::Body || !e.hasShape()) continue;
        const btTransform& now = e.co->getWorldTransform();
        const btTransform& before = e.preStepPose;
        const float travelled = (now.getOrigin() - before.getOrigin()).length();
        if (travelled == 0.0f) continue;
        // Slower than this, the body overlaps any trigger it passes in one of the two poses.
        btVector3 lo, hi;
        e.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        if (travelled <= 0.5f * std::min({size.x(), size.y(), size.z()})) continue;
        for (std::size_t i = 0; i < e.colliders.size(); ++i) {
            const btTransform& local = e.compound->getChildTransform(static_cast<int>(i));
            const btVector3 from = (before * local).getOrigin(), to = (now * local).getOrigin();
            if ((to - from).length2() < 1e-12f) continue;
            TriggerRay ray(*this, e, *e.colliders[i], from, to, crossed);
            broadphase.rayTest(from, to, ray);
        }
    }
}

} // namespace engine
