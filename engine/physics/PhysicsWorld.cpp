/*
 * Mirrors the scene's colliders, controllers and rigid bodies as entries in a Bullet world and
 * carries poses both ways. Components join and leave through the enabled and disabled calls, which
 * build, merge or drop entries. A physics step then runs in a fixed order: syncEntries takes up
 * what the scene changed, Bullet simulates, writeBack returns the dynamic poses, and
 * gatherAndDeliver comes last. An entry and its components point at each other (m_entry,
 * m_childIndex), so code that moves or destroys an entry has to mend both sides. The owner stored
 * in an entry decides which colliders ignore one another.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

using physics_detail::Entry;
using physics_detail::Kind;
using physics_detail::ShapeData;
using physics_detail::fromBt;
using physics_detail::toBt;

namespace {

bool liveOnObject(const Component& c) { return c.enabled() && !c.isDestroyed() && c.object().activeInScene(); }

// Scale is left out because a Bullet transform is rigid; it goes into the shapes when they are
// built, which is why a scale change forces a rebuild.
btTransform poseOf(const SceneObject& object) {
    const Transform& t = object.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

} // namespace

// Bullet asks this when two boxes begin to overlap, and a refused pair gets no contacts at all.
// Entries with the same owner are refused, so a body does not collide with the colliders it
// carries. Two triggers do not see each other either.
bool physics_detail::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Entry* a = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Entry* b = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a->owner == b->owner || !a->hasShape() || !b->hasShape()) return false;
    if (!m_impl.layersCollide(a->object->layer(), b->object->layer())) return false;
    const bool ta = a->kind == Kind::Trigger, tb = b->kind == Kind::Trigger;
    if (ta && tb) return false;
    if (ta || tb) {
        const Entry& trigger = ta ? *a : *b;
        // A trigger entry holds a single collider, so index 0 is the volume itself. It is asked
        // about the other side's layer, not its own.
        const Collider* volume = trigger.colliderAt(0);
        if (volume && !volume->reportsLayer((ta ? b : a)->object->layer())) return false;
        return a->mover() || b->mover();
    }
    // Two solids need at least one dynamic side: a kinematic body against a static wall makes no
    // pair, since neither could be pushed.
    return a->dynamic() || b->dynamic();
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    // Row n is the mask of layers that layer n collides with, so all ones means every pair
    // collides.
    layerMatrix.fill(0xFFFFFFFFu);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are many and rarely move: their boxes are refreshed only when they do.
    world.setForceUpdateAllAabbs(false);
    // Reads the owner's gravity during the owner's own construction. That works because m_gravity
    // is declared before m_impl and is therefore already initialised.
    world.setGravity(toBt(o.m_gravity));
    // Overlaps are pushed apart by position alone, never by velocity. Velocity-based recovery
    // is penetration / step: when bullet time shrinks the step a hundredfold, every resting
    // prop would be flung into the air.
    world.getSolverInfo().m_splitImpulse = 1;
    // Bullet counts overlap as a negative distance, so a threshold of 0 sends even the shallowest
    // overlap down the split path.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

// Components may outlive the world, so their back pointers are cleared first. Bullet holds raw
// pointers to the objects, so they leave its world before the entries that own them are freed.
PhysicsWorld::Impl::~Impl() {
    for (auto& e : entries) {
        for (Collider* c : e->colliders) {
            c->m_entry = nullptr;
            c->m_childIndex = -1;
        }
        if (e->body) e->body->m_entry = nullptr;
        if (e->kind == Kind::Body) world.removeRigidBody(e->rigid());
        else world.removeCollisionObject(e->co.get());
    }
    entries.clear();
}

// The nearest object, starting with this one and going up, that has a live rigid body or
// controller. With neither, the object owns itself. A collider on a child of a controller's object
// thus resolves to the controller's object, and the pair filter keeps the two apart.
SceneObject* PhysicsWorld::Impl::ownerOf(SceneObject& object) const {
    for (SceneObject* o = &object; o; o = o->parent()) {
        if (auto* rb = o->getComponent<Rigidbody>(); rb && liveOnObject(*rb)) return o;
        if (auto* cc = o->getComponent<CharacterController>(); cc && liveOnObject(*cc)) return o;
    }
    return &object;
}

// Also records the chain of parents the answer was based on, for reviewOwner to compare with
// later. A body owns itself whatever its parents are, so its chain stays empty.
void PhysicsWorld::Impl::assignOwner(Entry& e) const {
    e.parents.clear();
    if (e.kind == Kind::Body) {
        e.owner = e.object;
        return;
    }
    e.owner = ownerOf(*e.object);
    for (const SceneObject* p = e.object->parent(); p; p = p->parent()) e.parents.push_back(p);
}

// Recomputes the owner only if the object was reparented somewhere up the chain. With A, B
// recorded, a chain of A, C differs at the second step, a chain of just A runs out there, and A,
// B, C leaves C over after the loop; all three reassign. A null p differs from the recorded
// parent, so it is not dereferenced.
void PhysicsWorld::Impl::reviewOwner(Entry& e) const {
    if (e.kind == Kind::Body) return;
    const SceneObject* p = e.object->parent();
    for (const SceneObject* known : e.parents) {
        if (p != known) return assignOwner(e);
        p = p->parent();
    }
    if (p) assignOwner(e);
}

// Needed when a body or controller appears or leaves: the parent chain is unchanged then, so
// reviewOwner would not notice.
void PhysicsWorld::Impl::refreshOwnersUnder(SceneObject& root) {
    // Walking the subtree rather than every entry keeps loading a level of many crates linear.
    for (Collider* c : root.getComponentsInChildren<Collider>(true))
        if (Entry* e = c->m_entry) assignOwner(*e);
}

// Entries are allocated one by one, so references and Bullet user pointers to them survive growth
// and swaps of the vector. The stored index must equal the entry's slot, because removeEntry
// relies on it.
Entry& PhysicsWorld::Impl::addEntry(Kind kind, SceneObject& object) {
    auto e = std::make_unique<Entry>();
    e->kind = kind;
    e->object = &object;
    assignOwner(*e);
    e->index = entries.size();
    entries.push_back(std::move(e));
    return *entries.back();
}

// Wakes the sleeping dynamic bodies whose boxes touch the given box, except the object itself.
// Does nothing during teardown, when the neighbours are leaving as well.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject& co, btVector3 lo, btVector3 hi) {
    if (tearingDown) return;
    struct Waker final : btBroadphaseAabbCallback {
        explicit Waker(const btCollisionObject& s) : self(s) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const Entry* e = physics_detail::entryOf(other);
            if (other != &self && e && e->dynamic() && !other->isActive()) other->activate(true);
            return true;
        }
        const btCollisionObject& self;
    } waker(co);
    // A resting body's box overlaps its support's by about the contact margin.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(lo - slack, hi + slack, waker);
}

// Destroys the entry, so the reference is dead on return. The wake-up comes first because it needs
// the broadphase box, which is gone once Bullet lets go of the object.
void PhysicsWorld::Impl::removeEntry(Entry& entry) {
    // Bodies asleep on what leaves would otherwise hang in the air.
    if (entry.co && entry.co->getBroadphaseHandle())
        wakeAround(*entry.co, entry.co->getBroadphaseHandle()->m_aabbMin, entry.co->getBroadphaseHandle()->m_aabbMax);
    for (Collider* c : entry.colliders) {
        c->m_entry = nullptr;
        c->m_childIndex = -1;
    }
    if (entry.body) entry.body->m_entry = nullptr;
    if (entry.co) {
        if (entry.kind == Kind::Body) world.removeRigidBody(entry.rigid());
        else world.removeCollisionObject(entry.co.get());
    }
    // Removal in constant time: the last entry takes the freed slot. Removing index 1 of 5 moves
    // entry 4 to slot 1 and sets its index to 1. Entry order is therefore not stable.
    const std::size_t i = entry.index;
    if (i + 1 != entries.size()) {
        std::swap(entries[i], entries.back());
        entries[i]->index = i;
    }
    entries.pop_back();
}

// Field values are remembered even when the build fails, so that syncEntries can tell when a
// refused collider has been edited and deserves another try. The m_rejected flag limits a lasting
// fault to one log line and one place in the retry list.
bool PhysicsWorld::Impl::buildColliderShape(Collider& collider, Vec3 scale, ShapeData& out) {
    std::string error;
    collider.rememberShapeFields();
    if (collider.buildShape(scale, out, error)) {
        collider.m_rejected = false;
        return true;
    }
    if (!collider.m_rejected) {
        rejected.emplace_back(&collider);
        log::error(cat(collider.type().name(), " on '", collider.object().name(), "': ", error,
                       "; the collider takes no part in physics"));
    }
    collider.m_rejected = true;
    return false;
}

// Moves the Bullet object to where the scene object is and notes the pose version, so syncEntries
// does not see the same move twice.
void PhysicsWorld::Impl::placeEntry(Entry& e) {
    if (e.kind == Kind::Body) {
        btTransform pose = poseOf(*e.object);
        e.co->setWorldTransform(pose);
        e.rigid()->setInterpolationWorldTransform(pose);
    } else if (e.kind == Kind::Character) {
        // The controller's capsule stays upright whatever the object's rotation.
        const Transform& t = e.object->transform();
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(toBt(t.position() + t.rotation() * fromBt(e.shapes[0].local.getOrigin())));
        e.co->setWorldTransform(pose);
    } else {
        e.co->setWorldTransform(poseOf(*e.object) * e.shapes[0].local);
    }
    e.poseVersion = e.object->transform().poseVersion();
    // No handle means the object is not in the world yet. Both builders place the entry before
    // adding it, so there is no box to refresh and nothing to wake.
    if (!e.co->getBroadphaseHandle()) return;
    // A static collider moved by its transform (a door, a lift) takes sleeping bodies along
    // neither from where it was nor to where it goes unless they wake.
    const btBroadphaseProxy& proxy = *e.co->getBroadphaseHandle();
    // Copied before the update, because proxy refers to the live box that updateSingleAabb
    // overwrites. Old and new are then merged: a lift going from y 0..1 to y 3..4 wakes bodies
    // across y 0..4.
    btVector3 lo = proxy.m_aabbMin, hi = proxy.m_aabbMax;
    world.updateSingleAabb(e.co.get());
    // One carried by a character controller is moved like the controller, which wakes nothing.
    if (e.kind != Kind::Static || e.owner != e.object) return;
    lo.setMin(proxy.m_aabbMin);
    hi.setMax(proxy.m_aabbMax);
    wakeAround(*e.co, lo, hi);
}

// Gives a trigger, a controller or a collider without a body an entry of its own. The shape is
// built first, so a refused collider leaves no half-made entry behind. A controller counts as a
// character even if its isTrigger is set.
void PhysicsWorld::Impl::addStandalone(Collider& collider) {
    SceneObject& object = collider.object();
    const Vec3 scale = object.transform().lossyScale();
    ShapeData shape;
    if (!buildColliderShape(collider, scale, shape)) return;
    const bool character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    const Kind kind = character ? Kind::Character : (collider.isTrigger ? Kind::Trigger : Kind::Static);
    Entry& e = addEntry(kind, object);
    e.scale = scale;
    e.colliders.push_back(&collider);
    e.shapes.push_back(std::move(shape));
    e.co = std::make_unique<btCollisionObject>();
    e.co->setCollisionShape(e.shapes[0].shape.get());
    e.co->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Kind::Character) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet still finds the contacts of such an object but applies no push for them.
    if (kind == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.co->setCollisionFlags(flags);
    // Placed before it is added, so the box that enters the broadphase is already at the right
    // spot.
    placeEntry(e);
    world.addCollisionObject(e.co.get());
    // Sleeping statics are skipped by the per-step box refresh; movers never sleep so their
    // trigger contacts stay current.
    e.co->forceActivationState(kind == Kind::Character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.m_entry = &e;
    collider.m_childIndex = 0;
}

// The Bullet body made here lives as long as the entry; rebuildBody refills it when parts or mass
// change.
void PhysicsWorld::Impl::buildBody(Rigidbody& body) {
    SceneObject& object = body.object();
    // The object's solid colliders stop being statics and become the body's parts.
    for (Collider* c : object.getComponents<Collider>()) {
        if (!c->m_entry || c->isTrigger || c->staticOnly() || dynamic_cast<CharacterController*>(c)) continue;
        detachCollider(*c);
    }
    Entry& e = addEntry(Kind::Body, object);
    e.owner = &object;
    e.body = &body;
    // False turns off Bullet's bounding-box tree over the child shapes.
    e.compound = std::make_unique<btCompoundShape>(false);
    // The mass of 1 is a placeholder that rebuildBody replaces. There is no motion state, so poses
    // pass only through placeEntry and writeBack.
    auto* rigid = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, e.compound.get()));
    e.co.reset(rigid);
    e.co->setUserPointer(&e);
    // Without this flag Bullet would overwrite the body's own gravity with the world's on adding
    // it, and useGravity would have no effect.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Velocities kept by the component, such as those saved by rigidbodyDisabled, carry on here.
    rigid->setLinearVelocity(toBt(body.m_velocity));
    rigid->setAngularVelocity(toBt(body.m_angularVelocity));
    body.m_entry = &e;
    // Entries below it may now belong to this body; settled before it enters the broadphase,
    // which pairs it at once.
    refreshOwnersUnder(object);
    rebuildBody(e);
}

// Takes the body out of the world, gathers the live solid colliders of its object afresh, sets
// mass and flags, and puts it back. The btRigidBody itself is kept, and its velocity with it.
void PhysicsWorld::Impl::rebuildBody(Entry& e) {
    btRigidBody* rigid = e.rigid();
    if (rigid->getBroadphaseHandle()) world.removeRigidBody(rigid);
    // Parts that do not qualify again, for instance one that became a trigger, must not keep
    // pointing at this entry.
    for (Collider* c : e.colliders) {
        c->m_entry = nullptr;
        c->m_childIndex = -1;
    }
    while (e.compound->getNumChildShapes() > 0) e.compound->removeChildShapeByIndex(e.compound->getNumChildShapes() - 1);
    e.colliders.clear();
    e.shapes.clear();
    e.scale = e.object->transform().lossyScale();
    for (Collider* c : e.object->getComponents<Collider>()) {
        if (!liveOnObject(*c) || c->isTrigger || c->staticOnly() || dynamic_cast<CharacterController*>(c)) continue;
        ShapeData shape;
        if (!buildColliderShape(*c, e.scale, shape)) continue;
        e.compound->addChildShape(shape.local, shape.shape.get());
        c->m_entry = &e;
        // Compound children, e.colliders and e.shapes grow together, so one index serves all
        // three. A refused shape is skipped before any of them grows.
        c->m_childIndex = static_cast<int>(e.colliders.size());
        e.colliders.push_back(c);
        e.shapes.push_back(std::move(shape));
    }
    Rigidbody& body = *e.body;
    e.kinematic = body.isKinematic;
    float mass = body.mass;
    // Written as a negation so that NaN fails too. A mass of 0, −2 or infinity also falls back to
    // 1 kg, with one warning per entry.
    if (!(std::isfinite(mass) && mass > 0.0f)) {
        if (!e.massWarned)
            log::warning(cat("Rigidbody on '", e.object->name(), "': field mass ", mass, " is not positive; 1 kg used"));
        e.massWarned = true;
        mass = 1.0f;
    }
    btVector3 inertia(0, 0, 0);
    if (e.kinematic) {
        rigid->setMassProps(0.0f, inertia);
    } else {
        // Without a shape there is nothing to compute inertia from, and Bullet reads zero inertia
        // as unable to turn. A 2 kg body gets 0.2 on each axis instead.
        if (e.hasShape()) e.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * mass);
        rigid->setMassProps(mass, inertia);
    }
    rigid->updateInertiaTensor();
    // The field as written, not the 1 kg fallback. syncEntries compares it with the field, so a
    // mass of −2 does not cause a rebuild at every step.
    e.appliedMass = body.mass;
    // Bullet marks a body of zero mass as static in setMassProps, so that flag is cleared here
    // before a kinematic body gets its own.
    int flags = rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (e.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    rigid->setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
    // Bullet's damping stays off because syncEntries applies drag itself.
    rigid->setDamping(0.0f, 0.0f);
    placeEntry(e);
    e.preStepPose = rigid->getWorldTransform();
    world.addRigidBody(rigid);
    rigid->setGravity(body.useGravity && !e.kinematic ? toBt(owner.m_gravity) : btVector3(0, 0, 0));
    if (e.kinematic) rigid->forceActivationState(DISABLE_DEACTIVATION);
    else {
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    }
}

// A body is rebuilt without the collider, while a standalone entry goes away whole. The rebuild
// picks parts by their present state, so a collider that is still live and solid rejoins the body
// at once.
void PhysicsWorld::Impl::detachCollider(Collider& collider) {
    Entry* e = collider.m_entry;
    if (!e) return;
    if (e->kind == Kind::Body) {
        collider.m_entry = nullptr;
        rebuildBody(*e);
    } else {
        removeEntry(*e);
    }
}

void PhysicsWorld::Impl::syncEntries(float seconds) {
    if (!rejected.empty()) {
        // The list is swapped out first because a retry that fails again appends to rejected while
        // this loop runs.
        std::vector<Ref<Collider>> retry;
        retry.swap(rejected);
        for (Ref<Collider>& ref : retry) {
            Collider* c = ref.get();
            if (!c || !c->isActiveAndEnabled() || c->m_entry) continue;
            if (!c->shapeFieldsChanged()) {
                rejected.push_back(ref);
                continue;
            }
            // Cleared so that a second refusal is logged and queued like a first one.
            c->m_rejected = false;
            owner.colliderEnabled(*c);
        }
    }
    // Index loop: rebuilding a body may swap entries around.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = *entries[i];
        const std::uint64_t version = e.object->transform().poseVersion();
        bool rebuild = false;
        for (Collider* c : e.colliders)
            if (c->shapeFieldsChanged()) rebuild = true;
        if (e.kind == Kind::Body) {
            Rigidbody& b = *e.body;
            if (b.isKinematic != e.kinematic || !(b.mass == e.appliedMass)) rebuild = true;
        }
        // Scale and parents are looked at only when the pose version moved, which keeps objects at
        // rest cheap.
        if (version != e.poseVersion) {
            const Vec3 scale = e.object->transform().lossyScale();
            if (!(scale == e.scale)) rebuild = true;
            reviewOwner(e);
        }
        if (rebuild) {
            if (e.kind == Kind::Body) {
                rebuildBody(e);
            } else {
                // Saved before removeEntry destroys e. At i = 0 the step back below wraps the
                // unsigned index, and the loop's increment brings it round to 0.
                Collider* c = e.colliders.front();
                removeEntry(e);
                addStandalone(*c);
                // The rebuilt entry went to the back; this slot now holds another one.
                --i;
            }
            continue;
        }
        if (e.kind == Kind::Body) {
            btRigidBody* rigid = e.rigid();
            Rigidbody& b = *e.body;
            // A kinematic body set somewhere new travelled there; a dynamic one set somewhere
            // new was put there, and travels only during the step.
            if (e.kinematic) e.preStepPose = rigid->getWorldTransform();
            if (version != e.poseVersion) {
                placeEntry(e);
                if (!e.kinematic) rigid->activate(true);
            }
            if (!e.kinematic) e.preStepPose = rigid->getWorldTransform();
            rigid->setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
            if (!e.kinematic) {
                // Set at every step, so a change of useGravity or of the world's gravity reaches
                // the body without a rebuild.
                rigid->setGravity(b.useGravity ? toBt(owner.m_gravity) : btVector3(0, 0, 0));
                if (rigid->isActive()) {
                    // Dividing cannot reverse the motion, however large the drag or the step. Drag
                    // 0.5 over 0.02 s divides by 1.01, so 10 m/s becomes about 9.9; drag 100
                    // divides by 3, where a factor of 1 − drag × step would give −1.
                    if (b.drag > 0.0f && std::isfinite(b.drag))
                        rigid->setLinearVelocity(rigid->getLinearVelocity() / (1.0f + b.drag * seconds));
                    if (b.angularDrag > 0.0f && std::isfinite(b.angularDrag))
                        rigid->setAngularVelocity(rigid->getAngularVelocity() / (1.0f + b.angularDrag * seconds));
                }
            }
            e.preStepVelocity = fromBt(rigid->getLinearVelocity());
        } else if (version != e.poseVersion) {
            placeEntry(e);
        }
    }
}

// Sleeping bodies have not moved and are skipped. The version is read after the write, so the next
// syncEntries does not take the simulation's own move for one made by the game, which would place
// and wake the body again.
void PhysicsWorld::Impl::writeBack() {
    for (auto& ep : entries) {
        Entry& e = *ep;
        if (!e.dynamic() || !e.co->isActive()) continue;
        const btTransform& t = e.co->getWorldTransform();
        e.object->transform().setPositionAndRotation(fromBt(t.getOrigin()), fromBt(t.getRotation()));
        e.poseVersion = e.object->transform().poseVersion();
    }
}

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(*this)) {}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// A refused value leaves the old gravity in force. Bodies ignore Bullet's world gravity, so they
// pick up m_gravity at the next syncEntries or rebuild.
void PhysicsWorld::setGravity(Vec3 g) {
    if (!g.isFinite()) {
        log::warning(cat("physics gravity (", g.x, ", ", g.y, ", ", g.z, ") refused: not finite"));
        return;
    }
    m_gravity = g;
    m_impl->world.setGravity(toBt(g));
}

// Both rows are written to keep the matrix symmetric: switching off 3 / 5 clears bit 5 of row 3
// and bit 3 of row 5, so the order in which the filter asks does not matter.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::warning(cat("layer collision ", a, " / ", b, " ignored: layers are 0..31"));
        return;
    }
    auto& m = m_impl->layerMatrix;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const { return m_impl->layersCollide(a, b); }

void PhysicsWorld::resetSettings() {
    m_impl->layerMatrix.fill(0xFFFFFFFFu);
    setGravity({0.0f, -9.81f, 0.0f});
}

int PhysicsWorld::objectCount() const { return m_impl->world.getNumCollisionObjects(); }

// A solid collider joins its object's body if that body is already in the world, and otherwise
// stands alone. If the body comes later, buildBody takes the collider over, so either order of
// enabling works.
void PhysicsWorld::colliderEnabled(Collider& collider) {
    if (collider.m_entry) return;
    auto* rb = collider.object().getComponent<Rigidbody>();
    const bool part = rb && rb->m_entry && !collider.isTrigger && !collider.staticOnly() &&
                      !dynamic_cast<CharacterController*>(&collider);
    if (part) {
        m_impl->rebuildBody(*rb->m_entry);
        return;
    }
    m_impl->addStandalone(collider);
    if (dynamic_cast<CharacterController*>(&collider)) m_impl->refreshOwnersUnder(collider.object());
}

// colliderLeft runs first, while the collider is still tied to its entry.
void PhysicsWorld::colliderDisabled(Collider& collider) {
    m_impl->colliderLeft(collider);
    m_impl->detachCollider(collider);
    collider.m_builtCount = -1;
    // What the controller carried is on its own again.
    if (!m_impl->tearingDown && dynamic_cast<CharacterController*>(&collider))
        m_impl->refreshOwnersUnder(collider.object());
}

// Covers a change of role too: a part turned trigger is left out of the rebuilt body and then
// added alone. A part that stays solid has rejoined during the detach, and the second call returns
// early.
void PhysicsWorld::refreshCollider(Collider& collider) {
    m_impl->detachCollider(collider);
    colliderEnabled(collider);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody& body) {
    if (body.m_entry) return;
    m_impl->buildBody(body);
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody& body) {
    physics_detail::Entry* e = body.m_entry;
    if (!e) return;
    // Saved for buildBody, so a body switched off and on again resumes its motion.
    body.m_velocity = fromBt(e->rigid()->getLinearVelocity());
    body.m_angularVelocity = fromBt(e->rigid()->getAngularVelocity());
    // A copy, because removeEntry frees the entry together with its list.
    std::vector<Collider*> parts = e->colliders;
    m_impl->removeEntry(*e);
    // Its colliders stay in the world as statics while they are live themselves.
    for (Collider* c : parts)
        if (c->isActiveAndEnabled()) m_impl->addStandalone(*c);
    m_impl->refreshOwnersUnder(body.object());
}

void PhysicsWorld::beginFrame(Runtime& runtime) {
    // Objects destroyed between frames stay readable until the end of this one.
    m_impl->frame = runtime.clock().frameCount();
    for (auto& d : m_impl->departures) d.frame = m_impl->frame;
}

void PhysicsWorld::physicsStep(Runtime& runtime, float seconds) {
    m_impl->frame = runtime.clock().frameCount();
    // A zero, negative or NaN step changes nothing in the world; the negated comparison is what
    // catches NaN.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    m_impl->syncEntries(seconds);
    // With 0 substeps Bullet advances by exactly the given time in one step, instead of cutting it
    // into fixed slices and keeping a remainder.
    m_impl->world.stepSimulation(seconds, 0);
    // Comes before delivery, so callbacks read transforms that match the step just made.
    m_impl->writeBack();
    m_impl->gatherAndDeliver();
}

void PhysicsWorld::endFrame(Runtime& runtime) {
    m_impl->frame = runtime.clock().frameCount();
    m_impl->flushDepartures();
}

// Clears the flag set by sceneEnding; left set, it would keep sleeping bodies from waking in the
// new scene.
void PhysicsWorld::sceneStarted(Runtime& runtime, Scene&) {
    m_impl->tearingDown = false;
    m_impl->frame = runtime.clock().frameCount();
}

void PhysicsWorld::sceneEnding(Runtime&, Scene&) {
    // The scene's colliders leave one by one as it is torn down; nobody is told.
    m_impl->tearingDown = true;
    m_impl->departures.clear();
}

} // namespace engine
