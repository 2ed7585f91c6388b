// Blasts and soldier spawn points in the heaviest level of the mission scene, every service of
// the game running (physics, sound, drawing plans, the mission and its placed soldiers).
//
// BM_BlastFrame: the whole headless frame in which a blast goes off among 45 soldiers (their 90
// head and body zones in reach) and 20 loose crates with rigid bodies, 130 m ahead of the player
// (args 1, 1); args 0, 1 are the same frame without the blast, and a second arg of 0 leaves the
// crates out, for comparison. The crates stand inside all 45 soldiers' 28 m detection volumes,
// which report the player's layer only: otherwise they would form 900 trigger pairs that the
// physics tests and reports every step, blast or not (about 1.1 ms of the frame). The
// soldiers' hit points are set beyond what blasts take, so each frame measures the same work: 90
// draws and messages, 20 pushes, the sphere query; the crates are put back between frames.
// BM_IdleSpawners: the frame callbacks of 10 soldier spawn points that do not spawn, called
// directly (a whole frame is too coarse for a microsecond): arg 0 asleep, the player farther than
// their wake-up distance; arg 1 finished, their totals made.
// BM_Spawn: one spawn: a difficulty-4 soldier copied from his template onto the ground of a spawn
// box, with his waypoints.
// Run from a Release build:
//   build/bench/bench/bench_PropBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/MissionBenchHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemySpawner.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kHeaviestLevel = 36;
constexpr int kSoldiers = 45;
constexpr int kCrates = 20;
constexpr int kSpawners = 10;
constexpr float kBlastRadius = 10.0f;
/// Frames run between two timed blasts, so the crates rest again where they were put back.
constexpr int kSettleFrames = 5;
constexpr int kPropLayer = 13;

using game::enemies::soldier::EnemySpawner;

class PropScene {
public:
    PropScene() {
        if (!m_mission.ready()) return;
        m_model = bench::templateNamed(scene(), "Soldier4");
        if (!m_model) return;
        const engine::Vec3 p = m_mission.player().transform().position();
        m_blastAt = {p.x, 0.0f, p.z + 130.0f};
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    engine::Scene& scene() { return m_mission.scene(); }
    void frames(int n) { m_mission.frames(n); }
    engine::Vec3 blastAt() const { return m_blastAt; }
    const engine::SceneObject& model() const { return *m_model; }

    /// The 45 soldiers round the blast point, 4.5 to 9 m out, each standing on his own
    /// waypoint, and the 20 crates in a ring 2.5 m out, clear of them; made once.
    void stage() {
        if (!m_soldiers.empty()) return;
        engine::Scene& s = scene();
        for (int i = 0; i < kSoldiers; ++i) {
            const float a = static_cast<float>(i) * 2.4f;
            const float r = 4.5f + 4.5f * static_cast<float>(i) / kSoldiers;
            const engine::Vec3 at = m_blastAt + engine::Vec3{std::cos(a) * r, 0.0f, std::sin(a) * r};
            engine::SceneObject& soldier = s.instantiate(*m_model, at, engine::Quat::identity());
            engine::SceneObject& post = s.createObject("BenchPost");
            post.transform().setPosition(at);
            if (auto* enemy = soldier.getComponent<game::enemies::soldier::Enemy>())
                enemy->targetPositionList = {&post.transform()};
            for (engine::MeshRenderer* mesh : soldier.getComponentsInChildren<engine::MeshRenderer>(true))
                mesh->setEnabled(false);
            m_soldiers.emplace_back(&soldier);
        }
        for (int i = 0; i < kCrates; ++i) {
            const float a = static_cast<float>(i) * 0.314f + 0.1f;
            const engine::Vec3 at = m_blastAt + engine::Vec3{std::cos(a) * 2.5f, 0.5f, std::sin(a) * 2.5f};
            engine::SceneObject& crate = s.createObject("BenchCrate");
            crate.setLayer(kPropLayer);
            crate.transform().setPosition(at);
            crate.addComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
            crate.addComponent<engine::Rigidbody>()->mass = 20.0f;
            m_crates.emplace_back(&crate);
            m_crateHomes.push_back(at);
        }
        frames(60);
    }

    void cratesOn(bool on) {
        for (const auto& c : m_crates) c->setActive(on);
    }

    /// Soldiers back to full health, crates back home at rest.
    void reset() {
        for (const auto& s : m_soldiers)
            if (auto* d = s->getComponent<game::enemies::soldier::DamageManager>()) d->hp = 1000000;
        for (std::size_t i = 0; i < m_crates.size(); ++i) {
            engine::SceneObject& c = *m_crates[i];
            c.transform().setPositionAndRotation(m_crateHomes[i], engine::Quat::identity());
            if (auto* body = c.getComponent<engine::Rigidbody>()) {
                body->setVelocity({});
                body->setAngularVelocity({});
            }
        }
        frames(kSettleFrames);
    }

    int zonesInReach() {
        const auto* world = m_mission.runtime().system<engine::PhysicsWorld>();
        int zones = 0;
        for (const engine::Collider* c : world->overlapSphere(m_blastAt, kBlastRadius))
            zones += c->object().layer() == 10;
        return zones;
    }

private:
    bench::EndlessMission m_mission{"prop", kHeaviestLevel};
    const engine::SceneObject* m_model = nullptr;
    engine::Vec3 m_blastAt;
    std::vector<engine::Ref<engine::SceneObject>> m_soldiers;
    std::vector<engine::Ref<engine::SceneObject>> m_crates;
    std::vector<engine::Vec3> m_crateHomes;
    bool m_ready = false;
};

PropScene& propScene() {
    static PropScene scene;
    return scene;
}

void BM_BlastFrame(benchmark::State& state) {
    PropScene& s = propScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    s.stage();
    const bool blast = state.range(0) == 1;
    s.cratesOn(state.range(1) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        engine::SceneObject* effect = nullptr;
        if (blast) {
            effect = &s.scene().createObject("BenchBlast");
            effect->transform().setPosition(s.blastAt() + engine::Vec3{0.0f, 0.5f, 0.0f});
            auto* e = effect->addComponent<game::enemies::props::Explosion>();
            e->Radius = static_cast<int>(kBlastRadius);
            e->Force = 4000;
        }
        state.ResumeTiming();
        s.frames(1);
        state.PauseTiming();
        if (effect) s.scene().destroy(*effect);
        state.ResumeTiming();
    }
    state.counters["zones_in_reach"] = s.zonesInReach();
    state.SetLabel(std::string(blast ? "a blast among 45 soldiers" : "no blast, 45 soldiers") +
                   (state.range(1) == 1 ? " and 20 crates" : ", no crates"));
}
BENCHMARK(BM_BlastFrame)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

/// Ten spawners 150 m behind the player, copying the difficulty-4 soldier.
std::vector<EnemySpawner*> addSpawners(PropScene& s, bool finished) {
    engine::Scene& scene = s.scene();
    const engine::SceneObject* player = scene.findWithTag(game::core::kTagPlayer);
    std::vector<EnemySpawner*> out;
    if (!player) return out;
    for (int i = 0; i < kSpawners; ++i) {
        engine::SceneObject& o = scene.createObject("BenchSpawner");
        o.transform().setPosition(player->transform().position() +
                                  engine::Vec3{static_cast<float>(i) * 5.0f, 2.0f, -150.0f});
        o.transform().setLocalScale({20.0f, 1.0f, 10.0f});
        scene.createObject("BenchWaypoint", &o);
        auto* spawner = o.addComponent<EnemySpawner>();
        spawner->Objectman = {const_cast<engine::SceneObject*>(&s.model())};
        if (finished) spawner->finishObj = 0;
        out.push_back(spawner);
    }
    s.frames(2);
    return out;
}

void BM_IdleSpawners(benchmark::State& state) {
    PropScene& s = propScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    const std::vector<EnemySpawner*> spawners = addSpawners(s, state.range(0) == 1);
    for (auto _ : state)
        for (EnemySpawner* spawner : spawners) spawner->onFrame();
    int spawned = 0;
    for (EnemySpawner* spawner : spawners) {
        spawned += static_cast<int>(spawner->spawnList.size());
        s.scene().destroy(spawner->object());
    }
    s.frames(1);
    state.counters["spawned"] = spawned;
    state.SetLabel(state.range(0) == 1 ? "10 finished spawners" : "10 sleeping spawners");
}
BENCHMARK(BM_IdleSpawners)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_Spawn(benchmark::State& state) {
    PropScene& s = propScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    const std::vector<EnemySpawner*> spawners = addSpawners(s, false);
    if (spawners.empty()) {
        state.SkipWithError("no player to place the spawner by");
        return;
    }
    EnemySpawner* spawner = spawners.front();
    spawner->PlayerEnter = false;
    spawner->finishObj = std::numeric_limits<int>::max();
    spawner->MaxObject = std::numeric_limits<int>::max();
    int made = 0;
    for (auto _ : state) {
        spawner->timetemp = -1.0e9f;
        spawner->onFrame();
        state.PauseTiming();
        if (engine::SceneObject* soldier = spawner->spawnList.back().get()) s.scene().destroyNow(*soldier);
        spawner->spawnList.clear();
        // The removed copies' memory is given back at the end of a frame.
        if (++made % 64 == 0) s.frames(1);
        state.ResumeTiming();
    }
    s.frames(1);
    state.SetLabel("one difficulty-4 soldier copied onto the ground");
}
BENCHMARK(BM_Spawn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
