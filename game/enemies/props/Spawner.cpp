#include "game/enemies/props/Spawner.h"

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"

#include <limits>

namespace game::enemies::props {

namespace {

constexpr int kDefaultFrames = 10;
/// Copies appear this high above the spawner, metres, and fall into place.
constexpr float kDropHeight = 20.0f;
constexpr int kMinSize = 5;
constexpr int kMaxSizeExclusive = 20;

} // namespace

void Spawner::describe(engine::TypeBuilder<Spawner>& type) {
    type.field("Objectman", &Spawner::Objectman)
        .field("timeSpawn", &Spawner::timeSpawn)
        .field("timeSpawnMax", &Spawner::timeSpawnMax)
        .field("enemyCount", &Spawner::enemyCount)
        .field("radiun", &Spawner::radiun);
}

void Spawner::onFirstUpdate() {
    if (auto* marker = object().getComponent<engine::MeshRenderer>()) marker->setEnabled(false);
}

void Spawner::onFrame() {
    // Saturates: a spawner kept full for a very long time must not wrap round to a long wait.
    if (timeSpawn < std::numeric_limits<int>::max()) ++timeSpawn;
    // The frames are asked first: counting the tag walks the scene.
    if (timeSpawn < (timeSpawnMax > 0 ? timeSpawnMax : kDefaultFrames)) return;
    const engine::Transform* source = Objectman.get();
    if (!source) {
        reportOnce("Objectman", "not set; nothing to spawn");
        return;
    }
    if (static_cast<long long>(scene().findAllWithTag(core::kTagEnemy).size()) >= enemyCount) return;
    engine::Random& dice = random();
    const float a = static_cast<float>(dice.range(-radiun, radiun));
    const float b = static_cast<float>(dice.range(-radiun, radiun));
    engine::SceneObject& copy = scene().instantiate(
        source->object(), transform().position() + engine::Vec3{a, kDropHeight, b}, engine::Quat::identity());
    const float s = static_cast<float>(dice.range(kMinSize, kMaxSizeExclusive));
    copy.transform().setLocalScale({s, s, s});
    timeSpawn = 0;
}

} // namespace game::enemies::props
