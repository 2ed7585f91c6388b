/*
 * Spawns a copy of a shell template, schedules its removal and, given a rigid body, pushes and
 * spins it.
 */
#include "game/core/CaseEjection.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::core {

namespace {
constexpr float kCasePush = 2.0f;
constexpr float kCaseSpin = 10.0f;
} // namespace

bool throwCase(const engine::Component& owner, const engine::SceneObject& shell, const engine::Transform& spawn,
               float lifeSeconds) {
    engine::Scene& scene = owner.scene();
    engine::SceneObject& spent = scene.instantiate(shell, spawn.position(), spawn.rotation());
    // Scheduled before the body check, so a copy without a rigid body is removed too.
    scene.destroy(spent, lifeSeconds);
    auto* body = spent.getComponent<engine::Rigidbody>();
    if (!body) return false;
    body->addForce(spawn.right() * kCasePush);
    // The random angles serve as the torque vector, so spin axis and strength both vary.
    body->addTorque(owner.random().rotation().euler() * kCaseSpin);
    return true;
}

} // namespace game::core
