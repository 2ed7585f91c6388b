#include "game/enemies/soldier/Spawner.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::enemies::soldier {

namespace {

/// The ground ray starts this high above the spawn point, metres.
constexpr float kRayLift = 100.0f;
/// Copies stand this far above the ground, metres.
constexpr float kStandOff = 1.0f;
/// The ground ray passes through the player (layer 8), soldiers' zones (10) and bullets (12).
constexpr std::uint32_t kSpawnGroundMask =
    engine::kDefaultQueryMask & ~(engine::layerBit(8) | engine::layerBit(10) | engine::layerBit(12));

} // namespace

void Spawner::describe(engine::TypeBuilder<Spawner>& type) {
    type.field("Objectman", &Spawner::Objectman)
        .field("timetemp", &Spawner::timetemp)
        .field("timeSpawn", &Spawner::timeSpawn)
        .field("enemyCount", &Spawner::enemyCount)
        .field("radiun", &Spawner::radiun);
}

void Spawner::onFirstUpdate() {
    if (auto* marker = object().getComponent<engine::MeshRenderer>()) marker->setEnabled(false);
    timetemp = static_cast<float>(time().gameTime());
}

void Spawner::onFrame() {
    const double now = time().gameTime();
    // The time is asked first: counting the tag walks the scene.
    if (!(now > static_cast<double>(timetemp) + static_cast<double>(timeSpawn))) return;
    const engine::SceneObject* source = Objectman.get();
    if (!source) {
        reportOnce("Objectman", "not set; nothing to spawn");
        return;
    }
    const auto count = static_cast<long long>(scene().findAllWithTag(source->tag()).size());
    if (count >= enemyCount) return;
    timetemp = static_cast<float>(now);

    engine::Random& dice = random();
    const engine::Vec3 own = transform().position();
    const float a = static_cast<float>(dice.range(-radiun, radiun));
    const float b = static_cast<float>(dice.range(-radiun, radiun));
    // The own height is added to the own position, so it counts twice; the ground decides anyway.
    const engine::Vec3 p = own + engine::Vec3{a, own.y, b};
    const float height = groundHeight(p.x, p.y, p.z);
    scene().instantiate(*source, engine::Vec3{p.x, height + kStandOff, p.z}, engine::Quat::identity());
}

float Spawner::groundHeight(float x, float y, float z) {
    if (!scene().findComponent<engine::TerrainCollider>()) {
        reportOnce({}, "No Terrain");
        return 0.0f;
    }
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    if (!world) return 0.0f;
    const auto hit = world->raycast({x, y + kRayLift, z}, engine::Vec3::down(), engine::PhysicsWorld::kMaxRayLength,
                                    kSpawnGroundMask);
    return hit ? hit->point.y : 0.0f;
}

} // namespace game::enemies::soldier
