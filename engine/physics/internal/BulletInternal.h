#pragma once

// Internal to engine/physics: Bullet types and the world's bookkeeping. Never include this from
// outside the module; Bullet is a private dependency.

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Handle.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// Points a broadphase walk along the segment from `from` to `to` (not zero length).
inline void aimRay(btBroadphaseRayCallback& ray, const btVector3& from, const btVector3& to) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < 0.0f;
    }
    ray.m_lambda_max = dir.dot(to - from);
}

/// A built shape and whatever it points into; `local` places it in the owner's frame.
struct ShapeData {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<float> floats;
    std::vector<int> ints;
    btTransform local = btTransform::getIdentity();
};

enum class Kind { Static, Trigger, Character, Body };

/// One Bullet object in the world: a static or trigger collider, a character controller, or
/// a rigid body with the solid colliders of its object as compound children.
struct Entry {
    Kind kind = Kind::Static;
    SceneObject* object = nullptr;
    /// The object whose body or controller this entry moves with (itself when none): entries
    /// with the same owner never touch each other.
    SceneObject* owner = nullptr;
    /// The object's parents, nearest first, when `owner` was found: the owner can change only
    /// with them (bodies and controllers appearing or leaving refresh the owners below them).
    std::vector<const SceneObject*> parents;
    std::vector<Collider*> colliders; // compound child order for bodies
    std::vector<ShapeData> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> co; // a btRigidBody for Kind::Body
    Rigidbody* body = nullptr;
    std::uint64_t poseVersion = 0;
    Vec3 scale = Vec3::one();
    Vec3 preStepVelocity;
    /// A body's pose when the step began (a kinematic one's where the last step left it), for
    /// the sweep against triggers.
    btTransform preStepPose = btTransform::getIdentity();
    bool kinematic = false;
    float appliedMass = -1.0f;
    bool massWarned = false;
    std::size_t index = 0; // position in Impl::entries

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(co.get()); }
    bool dynamic() const { return kind == Kind::Body && !kinematic; }
    bool mover() const { return kind == Kind::Body || kind == Kind::Character; }
    bool hasShape() const { return !shapes.empty(); }
    /// The collider behind a Bullet child or part index.
    Collider* colliderAt(int part) const {
        if (kind == Kind::Body && part >= 0 && part < static_cast<int>(colliders.size())) return colliders[part];
        return colliders.empty() ? nullptr : colliders.front();
    }
};

inline Entry* entryOf(const btCollisionObject* co) { return co ? static_cast<Entry*>(co->getUserPointer()) : nullptr; }

struct PairKey {
    HandleId a, b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>{}((std::uint64_t(k.a.index) << 32 | k.b.index) ^ (std::uint64_t(k.a.generation) << 17) ^
                                          k.b.generation);
    }
};
struct PairState {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool seen = false;
};

/// A leave owed to the survivors of a trigger pair whose other collider left the world.
struct Departure {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Ref<Collider> refA, refB;
    std::uint64_t frame = 0;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& impl) : m_impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    const PhysicsWorld::Impl& m_impl;
};

struct SweepHit {
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
};

/// The straight path of one body collider's centre during the last step.
struct CentrePath {
    int part = 0; // compound child index
    btVector3 from{0, 0, 0}, to{0, 0, 0};
};

/// The centre paths of a body's solid colliders for the last step, when it moved further than
/// half its own smallest size; a slower body overlaps whatever it passes in one of its two
/// poses, so it needs none. Kinematic bodies count from where the last step left them.
void fastPaths(const Entry& body, std::vector<CentrePath>& out);

/// A trigger a fast body collider's path entered during the step; `endsInside` when the
/// collider overlaps the trigger where the step left it (the overlap test of the next step
/// will see it there).
struct TriggerCrossing {
    Collider* trigger = nullptr;
    Collider* mover = nullptr;
    bool endsInside = false;
};

/// A solid collider a fast dynamic body collider's path entered during the step.
struct SweptContact {
    Collider* mover = nullptr;
    Collider* struck = nullptr;
    const Entry* moverEntry = nullptr;
    const Entry* struckEntry = nullptr;
    float fraction = 0.0f; // along the path
    btVector3 point{0, 0, 0};
    /// Unit surface normal at the point, facing where the mover came from.
    btVector3 normal{0, 1, 0};
};

} // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    /// Queries walk it from const methods; walking changes nothing the world relies on.
    mutable btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::PairFilter filter{*this};
    std::vector<std::unique_ptr<physics_detail::Entry>> entries;
    std::array<std::uint32_t, kLayerCount> layerMatrix{};
    std::unordered_map<physics_detail::PairKey, physics_detail::PairState, physics_detail::PairKeyHash> triggerPairs;
    std::unordered_map<physics_detail::PairKey, physics_detail::PairState, physics_detail::PairKeyHash> contactPairs;
    std::vector<physics_detail::Departure> departures;
    /// Live colliders whose fields describe no shape; tried again when their fields change.
    std::vector<Ref<Collider>> rejected;
    std::uint64_t frame = 0;
    bool tearingDown = false;

    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
        return (layerMatrix[a] >> b) & 1u;
    }

    // bookkeeping (PhysicsWorld.cpp)
    physics_detail::Entry& addEntry(physics_detail::Kind kind, SceneObject& object);
    void removeEntry(physics_detail::Entry& entry);
    /// Wakes the sleeping dynamic bodies (other than `co`) whose boxes touch the box lo..hi.
    void wakeAround(const btCollisionObject& co, btVector3 lo, btVector3 hi);
    bool buildColliderShape(Collider& collider, Vec3 scale, physics_detail::ShapeData& out);
    void placeEntry(physics_detail::Entry& entry);
    void addStandalone(Collider& collider);
    void buildBody(Rigidbody& body);
    void rebuildBody(physics_detail::Entry& entry);
    void detachCollider(Collider& collider);
    void syncEntries(float seconds);
    void writeBack();
    SceneObject* ownerOf(SceneObject& object) const;
    /// Finds the entry's owner and remembers the parents it was found under.
    void assignOwner(physics_detail::Entry& entry) const;
    /// The owner again after a move, when the entry's parents are no longer those it was found
    /// under (a moved object is rarely a reparented one).
    void reviewOwner(physics_detail::Entry& entry) const;
    /// Recomputes the owner of every entry on `root` and its descendants: the only entries a
    /// body or controller appearing or leaving on `root` can change.
    void refreshOwnersUnder(SceneObject& root);

    // events (PhysicsEvents.cpp)
    void gatherAndDeliver();
    void colliderLeft(Collider& collider);
    void flushDepartures();
    /// Solid body colliders that moved too far this step to be seen overlapping a trigger on
    /// the way, each paired with every trigger its path crossed.
    void sweepTriggers(std::vector<physics_detail::TriggerCrossing>& crossed) const;
    /// Solid colliders that fast dynamic bodies passed through (or reached) during the step
    /// without a contact being found, nearest first per body collider.
    void sweepContacts(std::vector<physics_detail::SweptContact>& struck) const;

    /// Sweeps `shape` from `from` to `to`, against solid colliders that `self` may touch.
    physics_detail::SweepHit sweep(const physics_detail::Entry& self, const btConvexShape& shape, const btVector3& from,
                                   const btVector3& to) const;
};

} // namespace engine
