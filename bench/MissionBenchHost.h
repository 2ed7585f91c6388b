#pragma once

// What the benchmarks over the generated mission scene share: a scratch folder, the tests'
// settings store at a level and host (test::settingsAtLevel, test::missionHost), and a mission
// that runs for as long as they measure.

#include "app/host/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemySpawner.h"
#include "game/mission/GameScript.h"
#include "game/mission/playerDamageControl.h"
#include "tests/app/MissionHost.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

/// A folder of this process under the system's temporary folder, created; the caller removes it.
inline std::filesystem::path scratchFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("sniper-" + name + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

/// The mission scene at `level` in a game host of its own with every service running, past its
/// first frames, and made endless: no time-out, and a player who takes every shot. Its scratch
/// folder goes with it.
class EndlessMission {
public:
    EndlessMission(const std::string& name, int level) {
        engine::log::setPrintLevel(engine::log::Level::Warning);
        m_folder = scratchFolder(name);
        m_settings = test::settingsAtLevel(m_folder, level);
        m_host = test::missionHost(*m_settings);
        if (!m_host || !m_host->runtime().loadSceneNow(game::core::kMissionScene)) return;
        m_host->run(5);
        engine::Scene& scene = m_host->runtime().scene();
        engine::SceneObject* player = scene.findWithTag(game::core::kTagPlayer);
        auto* controller = scene.findComponent<game::mission::GameScript>();
        if (!player || !controller) return;
        controller->gameTime = std::numeric_limits<float>::max();
        if (auto* health = player->getComponent<game::mission::playerDamageControl>())
            health->playerHP = std::numeric_limits<int>::max() / 2;
        m_player = player;
    }
    ~EndlessMission() {
        m_host.reset();
        std::filesystem::remove_all(m_folder);
    }
    EndlessMission(const EndlessMission&) = delete;
    EndlessMission& operator=(const EndlessMission&) = delete;

    /// The scene loaded, with its mission controller and player.
    bool ready() const { return m_player != nullptr; }
    app::GameHost& host() { return *m_host; }
    engine::Runtime& runtime() { return m_host->runtime(); }
    engine::Scene& scene() { return m_host->runtime().scene(); }
    engine::SceneObject& player() { return *m_player; }
    void frames(int n) { m_host->run(n); }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<engine::platform::SettingsStore> m_settings;
    std::unique_ptr<app::GameHost> m_host;
    engine::SceneObject* m_player = nullptr;
};

/// The scene's template named `name`, or null.
inline const engine::SceneObject* templateNamed(const engine::Scene& scene, std::string_view name) {
    for (const engine::SceneObject* t : scene.templates())
        if (t->name() == name) return t;
    return nullptr;
}

/// Copies of `model` round `centre`: `engaged` soldiers on a ring 8 to 18 m out, well inside
/// their detection volumes, and `patrolling` ones 120 to 250 m ahead, each with three waypoints
/// a few metres apart. The same seed places them the same way in every benchmark. Empty when
/// the model is no soldier.
inline std::vector<engine::Ref<engine::SceneObject>> addSoldiers(engine::Scene& scene, const engine::SceneObject& model,
                                                                 engine::Vec3 centre, int engaged, int patrolling) {
    std::vector<engine::Ref<engine::SceneObject>> soldiers;
    engine::Random random(90);
    for (int i = 0; i < engaged + patrolling; ++i) {
        const bool near = i < engaged;
        const float distance = near ? random.range(8.0f, 18.0f) : random.range(120.0f, 250.0f);
        const float yaw = (near ? random.range(0.0f, 360.0f) : random.range(-50.0f, 50.0f)) * engine::kDegToRad;
        const engine::Vec3 at = centre + engine::Vec3{std::sin(yaw), 0, std::cos(yaw)} * distance;
        engine::SceneObject& soldier = scene.instantiate(model, engine::Vec3{at.x, 0, at.z}, engine::Quat::identity());
        auto* enemy = soldier.getComponent<game::enemies::soldier::Enemy>();
        if (!enemy) return {};
        if (!near)
            for (int w = 0; w < 3; ++w) {
                engine::SceneObject& point = scene.createObject("BenchWaypoint");
                const engine::Vec2 off = random.insideUnitCircle() * 8.0f;
                point.transform().setPosition({at.x + off.x, 0, at.z + off.y});
                enemy->targetPositionList.emplace_back(&point.transform());
            }
        soldiers.emplace_back(&soldier);
    }
    return soldiers;
}

/// How many of `soldiers` are active and standing engaged in their detection volumes.
inline int engagedCount(const std::vector<engine::Ref<engine::SceneObject>>& soldiers) {
    int n = 0;
    for (const engine::Ref<engine::SceneObject>& s : soldiers)
        if (const engine::SceneObject* o = s.get(); o && o->activeInScene())
            if (const auto* e = o->getComponent<game::enemies::soldier::Enemy>(); e && e->isStay) ++n;
    return n;
}

/// Runs a squad mission until every spawn point of its level has sent its whole wave, and
/// returns the soldiers sent. The spawn points are hurried first (a tenth of a second between
/// two soldiers): they put the same soldiers in the same boxes, only sooner.
inline std::vector<engine::Ref<engine::SceneObject>> everyWave(app::GameHost& host) {
    engine::Scene& scene = host.runtime().scene();
    const std::vector<game::enemies::soldier::EnemySpawner*> spawners =
        scene.findComponents<game::enemies::soldier::EnemySpawner>();
    for (auto* spawner : spawners) spawner->TimeSpawn = 0.1f;
    for (int frame = 0; frame < 60 * 60 && !spawners.empty(); ++frame) {
        host.run(1);
        bool all = true;
        for (const auto* spawner : spawners)
            all = all && static_cast<int>(spawner->spawnList.size()) >= spawner->finishObj;
        if (all) break;
    }
    std::vector<engine::Ref<engine::SceneObject>> soldiers;
    for (const auto* spawner : spawners)
        for (const engine::Ref<engine::SceneObject>& soldier : spawner->spawnList) soldiers.push_back(soldier);
    return soldiers;
}

} // namespace bench
