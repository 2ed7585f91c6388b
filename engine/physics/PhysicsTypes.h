#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vec.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Collision layers are SceneObject::layer(), 0..31; a mask has bit n set for layer n.
constexpr int kLayerCount = 32;
/// The layer whose colliders ordinary queries pass through: sensors, effects and helpers that
/// must never stop a look-ahead or a ground check sit here. Queries that name their own mask
/// decide for themselves.
constexpr int kIgnoreRaysLayer = 2;
constexpr std::uint32_t kAllLayersMask = 0xFFFFFFFFu;
/// Every layer except kIgnoreRaysLayer.
constexpr std::uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaysLayer);
/// The mask bit of one layer; 0 for a layer outside 0..31.
constexpr std::uint32_t layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

/// Whether a query reports trigger volumes. The game's rays (bullet hits, look-aheads, camera
/// walls, ground checks) and blasts all mean solid things, so queries ignore triggers unless
/// asked.
enum class QueryTriggers { Ignore, Hit };

/// How a push on a rigid body is read. Force and Acceleration act over the next physics step
/// (newtons, metres per second squared); Impulse and VelocityChange act at once (newton
/// seconds, metres per second). Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// One ray hit. Pointers are valid until the end of the frame; keep a Ref to hold on longer.
struct RaycastHit {
    Collider* collider = nullptr;
    /// World point where the ray met the surface, metres.
    Vec3 point;
    /// Unit surface normal at the point, facing the ray's origin.
    Vec3 normal;
    /// Distance from the ray's origin to the point along the ray, metres.
    float distance = 0.0f;
    /// The hit collider's object's transform.
    Transform* transform = nullptr;
};

struct ContactPoint {
    /// World point, metres.
    Vec3 point;
    /// Unit normal pointing from the other collider towards the receiver.
    Vec3 normal;
    /// Negative when the two overlap, metres.
    float separation = 0.0f;
};

/// A solid contact that began during the last physics step, as seen from one of the two
/// objects. `collider` is the other object's collider.
struct Collision {
    Collider* collider = nullptr;
    /// The other collider's rigid body, or null when it has none.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    /// Mean contact normal, pointing from the other collider towards the receiver.
    Vec3 normal;
    /// Velocity of the other body relative to the receiver's just before the step, m/s.
    Vec3 relativeVelocity;
};

} // namespace engine
