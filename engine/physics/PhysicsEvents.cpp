// Trigger and collision events: gathered from Bullet's contact manifolds after each step and
// delivered once Bullet is done, so behaviour code never runs inside the simulation.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;
using physics_detail::PairKey;
using physics_detail::PairState;
using physics_detail::fromBt;

namespace {

// Contacts closer than this count as touching; Bullet keeps points a little beyond contact.
constexpr float kTouchDistance = 0.005f;

PairKey keyOf(const Collider& a, const Collider& b) {
    HandleId x = a.handle(), y = b.handle();
    if (y.index < x.index || (y.index == x.index && y.generation < x.generation)) std::swap(x, y);
    return {x, y};
}

enum class TriggerEvent { Enter, Stay, Leave };

struct PendingTrigger {
    Collider* a;
    Collider* b;
    TriggerEvent event;
};

struct PendingCollision {
    Collider* a;
    Collider* b;
    std::vector<ContactPoint> contactsOnA; // normals point from b towards a
    Vec3 velocityA, velocityB;
};

/// Calls `fn` on every live component of the object, skipping any that stopped being live
/// during an earlier call.
template <class Fn>
void forLiveComponents(SceneObject& object, Fn&& fn) {
    if (object.isDestroyed() || !object.activeInScene()) return;
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (Ref<Component>& ref : targets)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*c);
}

void sendTrigger(Collider& receiver, Collider& other, TriggerEvent event) {
    forLiveComponents(receiver.object(), [&](Component& c) {
        switch (event) {
        case TriggerEvent::Enter: c.onTriggerEnter(other); break;
        case TriggerEvent::Stay: c.onTriggerStay(other); break;
        case TriggerEvent::Leave: c.onTriggerLeave(other); break;
        }
    });
}

Collision collisionFor(Collider& other, std::vector<ContactPoint> contacts, Vec3 receiverVelocity, Vec3 otherVelocity) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.transform = &other.object().transform();
    Vec3 sum;
    for (const ContactPoint& p : contacts) sum += p.normal;
    c.normal = sum.normalized();
    c.contacts = std::move(contacts);
    c.relativeVelocity = otherVelocity - receiverVelocity;
    return c;
}

} // namespace

void PhysicsWorld::Impl::gatherAndDeliver() {
    if (tearingDown) return;
    std::vector<PendingTrigger> triggers;
    std::vector<PendingCollision> collisions;
    std::unordered_map<PairKey, std::size_t, physics_detail::PairKeyHash> fresh; // pairs new this step
    for (auto& [key, state] : triggerPairs) state.seen = false;
    for (auto& [key, state] : contactPairs) state.seen = false;

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Entry* ea = physics_detail::entryOf(m->getBody0());
        const Entry* eb = physics_detail::entryOf(m->getBody1());
        if (!ea || !eb) continue;
        const bool trigger = ea->kind == Kind::Trigger || eb->kind == Kind::Trigger;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = ea->colliderAt(pt.m_index0);
            Collider* b = eb->colliderAt(pt.m_index1);
            if (!a || !b || a == b) continue;
            const PairKey key = keyOf(*a, *b);
            if (trigger) {
                auto [it, inserted] = triggerPairs.try_emplace(key, PairState{a, b, true});
                if (inserted) triggers.push_back({a, b, TriggerEvent::Enter});
                else if (!it->second.seen) triggers.push_back({a, b, TriggerEvent::Stay});
                it->second.seen = true;
                continue;
            }
            auto [it, inserted] = contactPairs.try_emplace(key, PairState{a, b, true});
            it->second.seen = true;
            if (inserted) {
                fresh.emplace(key, collisions.size());
                collisions.push_back({a, b, {}, ea->preStepVelocity, eb->preStepVelocity});
            }
            auto f = fresh.find(key);
            if (f == fresh.end()) continue;
            PendingCollision& c = collisions[f->second];
            const bool flipped = c.a != a;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 n = fromBt(pt.m_normalWorldOnB);
            if (flipped) n = -n;
            c.contactsOnA.push_back({fromBt(flipped ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()), n, pt.getDistance()});
        }
    }
    // Fast bodies (a bullet flies 16 m a step) may cross a trigger between two steps: the
    // trigger hears them enter and leave within this step. One that stops inside enters now
    // and stays from the next step on.
    std::vector<physics_detail::TriggerCrossing> crossed;
    sweepTriggers(crossed);
    for (const physics_detail::TriggerCrossing& x : crossed) {
        const PairKey key = keyOf(*x.trigger, *x.mover);
        if (triggerPairs.count(key)) continue; // inside when the step began: the overlap reports it
        triggers.push_back({x.trigger, x.mover, TriggerEvent::Enter});
        if (x.endsInside) triggerPairs.emplace(key, PairState{x.trigger, x.mover, true});
        else triggers.push_back({x.trigger, x.mover, TriggerEvent::Leave});
    }
    // The same bodies pass through thin solid colliders without a contact: each one struck on
    // the way is reported as a collision beginning at the point the path entered it.
    std::vector<physics_detail::SweptContact> struck;
    sweepContacts(struck);
    for (const physics_detail::SweptContact& hit : struck) {
        const PairKey key = keyOf(*hit.mover, *hit.struck);
        if (contactPairs.count(key)) continue; // touching when the step began, or struck twice
        contactPairs.emplace(key, PairState{hit.mover, hit.struck, true});
        const Vec3 other = hit.struckEntry->kind == Kind::Body ? hit.struckEntry->preStepVelocity : Vec3{};
        collisions.push_back({hit.mover, hit.struck, {{fromBt(hit.point), fromBt(hit.normal), 0.0f}},
                              hit.moverEntry->preStepVelocity, other});
    }

    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (!it->second.seen) {
            triggers.push_back({it->second.a, it->second.b, TriggerEvent::Leave});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = contactPairs.begin(); it != contactPairs.end();)
        it = it->second.seen ? std::next(it) : contactPairs.erase(it);

    // Callbacks may disable or destroy colliders; their memory lasts until the end of the
    // frame, so the pointers gathered above stay readable while we deliver.
    for (const PendingTrigger& t : triggers) {
        sendTrigger(*t.a, *t.b, t.event);
        sendTrigger(*t.b, *t.a, t.event);
    }
    for (PendingCollision& c : collisions) {
        std::vector<ContactPoint> onB = c.contactsOnA;
        for (ContactPoint& p : onB) p.normal = -p.normal;
        const Collision forA = collisionFor(*c.b, std::move(c.contactsOnA), c.velocityA, c.velocityB);
        const Collision forB = collisionFor(*c.a, std::move(onB), c.velocityB, c.velocityA);
        forLiveComponents(c.a->object(), [&](Component& comp) { comp.onCollision(forA); });
        forLiveComponents(c.b->object(), [&](Component& comp) { comp.onCollision(forB); });
    }
    flushDepartures();
}

void PhysicsWorld::Impl::colliderLeft(Collider& collider) {
    if (tearingDown) {
        triggerPairs.clear();
        contactPairs.clear();
        return;
    }
    for (auto it = triggerPairs.begin(); it != triggerPairs.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            departures.push_back({it->second.a, it->second.b, Ref<Collider>(it->second.a), Ref<Collider>(it->second.b), frame});
            it = triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = contactPairs.begin(); it != contactPairs.end();)
        it = (it->second.a == &collider || it->second.b == &collider) ? contactPairs.erase(it) : std::next(it);
}

void PhysicsWorld::Impl::flushDepartures() {
    while (!departures.empty()) {
        std::vector<physics_detail::Departure> due;
        due.swap(departures);
        for (const physics_detail::Departure& d : due) {
            // A destroyed collider's memory is gone after the frame it was destroyed in.
            if (d.frame != frame && (!d.refA || !d.refB)) continue;
            sendTrigger(*d.a, *d.b, TriggerEvent::Leave);
            sendTrigger(*d.b, *d.a, TriggerEvent::Leave);
        }
    }
}

} // namespace engine
