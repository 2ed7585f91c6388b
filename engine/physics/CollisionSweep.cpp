// Contacts are found between the poses of consecutive steps, so a fast body passes through
// anything thinner than its step without touching it: the player's bullet flies about 16 m a
// step, and a soldier's solid alert sensor must still hear it strike. The centre paths of
// fast dynamic bodies are cast against the solid colliders they may touch; the simulation
// itself is left as it is (the body flies on).

#include "engine/physics/internal/BulletInternal.h"
#include "engine/physics/internal/ShapeQueries.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;
using physics_detail::SweptContact;

namespace {

/// Every solid collider the segment enters, nearest entry per collider.
struct SolidRay final : btBroadphaseRayCallback {
    SolidRay(const PhysicsWorld::Impl& i, const Entry& b, int p, const btVector3& f, const btVector3& t,
             std::vector<SweptContact>& o)
        : impl(i), body(b), part(p), from(f), to(t), out(o) {
        physics_detail::aimRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const Entry* e = physics_detail::entryOf(co);
        // The pairs a dynamic body touches: any other solid of another owner on layers that
        // collide.
        if (!e || e == &body || e->kind == Kind::Trigger || !e->hasShape() || e->owner == body.owner) return true;
        if (!impl.layersCollide(e->object->layer(), body.object->layer())) return true;
        const btTransform& pose = co->getWorldTransform();
        if (e->kind == Kind::Body) {
            for (int i = 0; i < e->compound->getNumChildShapes(); ++i)
                test(*e, i, *co, *e->compound->getChildShape(i), pose * e->compound->getChildTransform(i));
        } else {
            test(*e, 0, *co, *co->getCollisionShape(), pose);
        }
        return true;
    }

    void test(const Entry& e, int index, btCollisionObject& co, const btCollisionShape& shape, const btTransform& pose) {
        Collider* struck = e.colliderAt(index);
        if (!struck) return;
        float fraction = 0.0f;
        btVector3 normal;
        const physics_detail::CastResult r = physics_detail::rayPrimitive(shape, pose, from, to, 1.0f, fraction, normal);
        if (r == physics_detail::CastResult::Miss) return;
        if (r == physics_detail::CastResult::Unsupported) {
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &co, &shape, pose, closest);
            if (!closest.hasHit()) return;
            fraction = closest.m_closestHitFraction;
            normal = closest.m_hitNormalWorld;
        }
        const btVector3 dir = to - from;
        if (normal.dot(dir) > 0.0f) normal = -normal; // meshes are solid from both sides
        if (normal.length2() > 0.0f) normal.normalize();
        for (SweptContact& c : out)
            if (c.struck == struck && c.mover == mover()) {
                if (fraction < c.fraction) c = make(e, struck, fraction, normal);
                return;
            }
        out.push_back(make(e, struck, fraction, normal));
    }

    Collider* mover() const { return body.colliders[static_cast<std::size_t>(part)]; }

    SweptContact make(const Entry& e, Collider* struck, float fraction, const btVector3& normal) const {
        return {mover(), struck, &body, &e, fraction, from.lerp(to, fraction), normal};
    }

    const PhysicsWorld::Impl& impl;
    const Entry& body;
    int part;
    btVector3 from, to;
    std::vector<SweptContact>& out;
};

} // namespace

void PhysicsWorld::Impl::sweepContacts(std::vector<SweptContact>& struck) const {
    std::vector<physics_detail::CentrePath> paths;
    for (const auto& ep : entries) {
        // A kinematic body pushes what it meets during the step; only dynamic ones tunnel.
        if (!ep->dynamic()) continue;
        physics_detail::fastPaths(*ep, paths);
        for (const physics_detail::CentrePath& p : paths) {
            const std::size_t first = struck.size();
            SolidRay ray(*this, *ep, p.part, p.from, p.to, struck);
            broadphase.rayTest(p.from, p.to, ray);
            std::sort(struck.begin() + static_cast<std::ptrdiff_t>(first), struck.end(),
                      [](const SweptContact& a, const SweptContact& b) { return a.fraction < b.fraction; });
        }
    }
}

} // namespace engine
