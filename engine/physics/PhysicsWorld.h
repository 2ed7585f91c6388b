#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/System.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

/// The physics world over Bullet, added to the Runtime as a system; components reach it with
/// `runtime().system<engine::PhysicsWorld>()`. Each physics step it takes up the poses of
/// moved static and kinematic colliders, simulates, writes dynamic poses back and then
/// delivers the buffered trigger and collision callbacks (never from inside Bullet). Queries
/// may be made at any time and see the world as it is at that moment. Main thread only.
/// See docs/physics.md for the trigger leave rule and the exact query semantics.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- settings -------------------------------------------------------------------------
    /// Metres per second squared; default (0, −9.81, 0).
    Vec3 gravity() const { return m_gravity; }
    void setGravity(Vec3 g);
    /// Whether solid colliders on these two layers collide and touch triggers (default: all
    /// pairs do). Queries are unaffected; they have their own masks.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    /// Back to the defaults: gravity (0, −9.81, 0) and every pair of layers colliding.
    /// PhysicsSettings calls it; so may game code.
    void resetSettings();

    // --- queries --------------------------------------------------------------------------
    /// The nearest collider hit by the ray from `origin` along `direction` (any non-zero
    /// length) within `maxDistance` metres on the layers of `mask`. Colliders that contain the
    /// origin are not reported. An infinite `maxDistance` is read as kMaxRayLength.
    /// Bad input (non-finite origin or direction, zero direction, negative or NaN distance)
    /// gives no hit and one warning line.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      std::uint32_t mask = kDefaultQueryMask,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Every collider the ray hits, nearest first, at most one hit (its nearest) per collider.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t mask = kDefaultQueryMask,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// The same into a caller's vector (cleared first), for hot paths; returns the count.
    std::size_t raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RaycastHit>& out,
                           std::uint32_t mask = kDefaultQueryMask,
                           QueryTriggers triggers = QueryTriggers::Ignore) const;
    /// Every collider whose shape overlaps the sphere, in no promised order (each once).
    /// A negative or non-finite radius or centre gives nothing and one warning line.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t mask = kDefaultQueryMask,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;

    static constexpr float kMaxRayLength = 100000.0f;

    // --- System ---------------------------------------------------------------------------
    void beginFrame(Runtime& runtime) override;
    void physicsStep(Runtime& runtime, float seconds) override;
    void endFrame(Runtime& runtime) override;
    void sceneStarted(Runtime& runtime, Scene& scene) override;
    void sceneEnding(Runtime& runtime, Scene& scene) override;

    // --- for the physics components (not for game code) -----------------------------------
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void rigidbodyEnabled(Rigidbody& body);
    void rigidbodyDisabled(Rigidbody& body);
    void refreshCollider(Collider& collider);
    /// Moves a controller; see CharacterController::move.
    void moveCharacter(CharacterController& controller, Vec3 displacement, float seconds);
    /// Number of Bullet objects in the world, for tests.
    int objectCount() const;

    struct Impl;

private:
    Vec3 m_gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
