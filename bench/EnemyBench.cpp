// Enemy soldiers in the heaviest level of the mission scene, with every service of the game
// running: 45 soldiers around the player, engaged and firing at him, and 45 far out patrolling
// their waypoints. One whole headless frame is timed with them and with them switched off; the
// difference is what the soldiers cost (their behaviour, alert sensors and poses, their
// controllers' moves and the physics step's share of their triggers, shots, cases and sounds).
// Their models are not drawn: the headless host still plans a frame's drawing, and what the
// figures of the game's drawing cover is measured by the render benchmarks.
// BM_HeaviestFrame is the whole simulation at its worst: all 90 soldiers engaged round the
// player and one of the player's bullets always in flight (fired over their heads, so that no
// bullet time slows the clock and the frame runs every physics step it would at full speed).
// BM_WavesAtPeak is level 35 once all its spawn points have sent their waves (50 soldiers round
// their barrels), patrolling and then all shooting.
// Run from a Release build:
//   build/release/bench/bench_EnemyBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/MissionBenchHost.h"
#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/soldier/EnemySpawner.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/FPSController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kHeaviestLevel = 36;
constexpr int kEngaged = 45;
constexpr int kPatrolling = 45;
/// Game seconds run after switching the soldiers on, so the engaged ones are in their shooting
/// cycle and the patrols on their way before timing starts.
constexpr int kWarmUpFrames = 240;

class EnemyScene {
public:
    explicit EnemyScene(bool allEngaged = false) {
        if (!m_mission.ready()) return;
        engine::Scene& scene = m_mission.scene();
        const engine::SceneObject* model = bench::templateNamed(scene, "Soldier4");
        if (!model) return;
        m_player = m_mission.player().transform().position();

        m_soldiers = bench::addSoldiers(scene, *model, m_player, allEngaged ? kEngaged + kPatrolling : kEngaged,
                                        allEngaged ? 0 : kPatrolling);
        if (m_soldiers.empty()) return;
        for (const engine::Ref<engine::SceneObject>& soldier : m_soldiers)
            for (engine::MeshRenderer* mesh : soldier->getComponentsInChildren<engine::MeshRenderer>(true))
                mesh->setEnabled(false);
        m_ready = true;
    }
    bool ready() const { return m_ready; }
    engine::Runtime& runtime() { return m_mission.runtime(); }
    void frames(int n) { m_mission.frames(n); }

    /// Switches the 90 soldiers on or off; switched on, they settle into what they do first.
    void soldiersOn(bool on) {
        for (const engine::Ref<engine::SceneObject>& s : m_soldiers)
            if (engine::SceneObject* o = s.get()) o->setActive(on);
        frames(on ? kWarmUpFrames : 2);
    }

    int engaged() const { return bench::engagedCount(m_soldiers); }

private:
    bench::EndlessMission m_mission{"enemy", kHeaviestLevel};
    std::vector<engine::Ref<engine::SceneObject>> m_soldiers;
    engine::Vec3 m_player;
    bool m_ready = false;
};

EnemyScene& enemyScene() {
    static EnemyScene scene;
    return scene;
}

EnemyScene& engagedScene() {
    static EnemyScene scene(true);
    return scene;
}

/// One whole headless frame of the level. Arg 0: the level as built; arg 1: with the 45 engaged
/// and 45 patrolling soldiers. The difference of the two is the figure.
void BM_EnemyFrame(benchmark::State& state) {
    EnemyScene& s = enemyScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    const bool withSoldiers = state.range(0) == 1;
    s.soldiersOn(withSoldiers);
    for (auto _ : state) s.frames(1);
    state.counters["engaged"] = s.engaged();
    state.SetLabel(withSoldiers ? "45 engaged + 45 patrolling soldiers" : "the level alone");
}
BENCHMARK(BM_EnemyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The heaviest frame: 90 soldiers engaged and a bullet in flight, every service running.
void BM_HeaviestFrame(benchmark::State& state) {
    EnemyScene& s = engagedScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    s.soldiersOn(true);
    engine::Scene& scene = s.runtime().scene();
    auto* controls = scene.findComponent<game::weapon::CNcontrol>();
    auto* look = scene.findComponent<game::weapon::FPSController>();
    if (!controls || !look) {
        state.SkipWithError("no on-screen controls or player view");
        return;
    }
    look->rotationX = look->rotationXtemp = 0.0f;
    look->rotationY = look->rotationYtemp = 12.0f;
    engine::Ref<engine::SceneObject> bullet;
    int inFlight = 0, frames = 0;
    for (auto _ : state) {
        s.frames(1);
        ++frames;
        // The rifle fires about every two seconds and a bullet lives three: keep one flying.
        if (frames % 10 == 0 && !bullet) {
            controls->fire_Button(true);
            s.frames(1);
            controls->fire_Button(false);
            bullet = scene.findByName("Bullet(Clone)");
        }
        if (bullet) ++inFlight;
    }
    state.counters["engaged"] = s.engaged();
    state.counters["bullet_in_flight"] = benchmark::Counter(static_cast<double>(inFlight) / frames);
    state.counters["time_scale"] = s.runtime().clock().timeScale();
    state.SetLabel("90 engaged soldiers, a bullet in flight");
}
BENCHMARK(BM_HeaviestFrame)->Unit(benchmark::kMicrosecond);

/// The heaviest squad mission at its peak: level 35 once every spawn point has sent its whole
/// wave, all of them alive round their barrels, with every service running; the soldiers are
/// left patrolling (arg 0) or all alerted and shooting at the player (arg 1).
class WaveScene {
public:
    WaveScene() {
        if (!m_mission.ready()) return;
        m_soldiers = bench::everyWave(m_mission.host());
        m_ready = !m_soldiers.empty();
    }

    bool ready() const { return m_ready; }
    void frames(int n) { m_mission.frames(n); }
    int alive() const {
        int n = 0;
        for (const engine::Ref<engine::SceneObject>& s : m_soldiers) n += s && s->activeInScene();
        return n;
    }
    int engaged() const { return bench::engagedCount(m_soldiers); }
    /// Every soldier of the waves alerted, as a near miss alerts him; they settle into shooting.
    void alertAll() {
        for (const engine::Ref<engine::SceneObject>& s : m_soldiers)
            if (engine::SceneObject* o = s.get())
                if (auto* enemy = o->getComponent<game::enemies::soldier::Enemy>()) {
                    enemy->isStay = true;
                    enemy->isGunOn = true;
                }
        frames(kWarmUpFrames);
    }

private:
    static constexpr int kWaveLevel = 35;
    bench::EndlessMission m_mission{"waves", kWaveLevel};
    std::vector<engine::Ref<engine::SceneObject>> m_soldiers;
    bool m_ready = false;
};

void BM_WavesAtPeak(benchmark::State& state) {
    static WaveScene s;
    if (!s.ready()) {
        state.SkipWithError("the mission scene or its spawn points did not load");
        return;
    }
    if (state.range(0) == 1 && s.engaged() == 0) s.alertAll();
    for (auto _ : state) s.frames(1);
    state.counters["soldiers"] = s.alive();
    state.counters["engaged"] = s.engaged();
    state.SetLabel(state.range(0) == 1 ? "level 35, every wave there, all shooting"
                                       : "level 35, every wave there, patrolling");
}
BENCHMARK(BM_WavesAtPeak)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
