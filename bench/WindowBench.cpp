// The game as the player sees it, on the software renderer: the heaviest level (36) of the
// generated mission scene with its squad plus 45 soldiers engaged round the player (firing, muzzle
// flashes) and 45 patrolling 120 to 250 m out, all of them drawn, the HUD on, and the rifle fired
// every two seconds so a bullet is in flight some of the time. Whole frames are timed: the game's
// frame, the drawing, the HUD, one pixel read back from the drawn picture (so the driver cannot
// skip work) and the swap. Counters: fps; cpuMsPerFrame, the processor time of all threads (the
// game's and the driver's) per frame, which does not depend on the number of cores; peakMB, the
// peak resident memory of the process, and loadedPeakMB, the peak once the scene was loaded and
// before anything was drawn (what the scene file and the start-up cost on their own); and of the
// last frame: items planned, items culled, batches (instanced draws planned), draws (GL draws,
// HUD included) and triangles. BM_DrawnFrame/1 draws level 35 instead, once every spawn point
// has sent its wave (50 soldiers round their barrels, patrolling). A second benchmark times the
// same level headless (the null renderer still plans every draw): the budget for the whole
// simulation.
//
// With a display the game's own window is used (the 60 fps cap lifted), else the off-screen
// context. Run from a Release build, all cores, then a 2-core budget:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/bench_WindowBench --benchmark_repetitions=3
//   --benchmark_report_aggregates_only=true LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24'
//   build/release/bench/bench_WindowBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// Without a display the off-screen context is used (no window to copy to: somewhat faster).
// WINDOW_BENCH_SHOT=frame.png writes the last drawn frame.
#include "app/host/GameHost.h"
#include "bench/MissionBenchHost.h"
#include "bench/PixelProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/System.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/mission/playerDamageControl.h"
#include "game/weapon/Gun.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kHeaviestLevel = 36;
constexpr int kWaveLevel = 35;
constexpr int kEngaged = 45;
constexpr int kPatrolling = 45;
constexpr int kWarmUpFrames = 240;
/// Frames between the player's shots: with a bullet's flight of a second or so, one is in the
/// air part of the time.
constexpr int kShotEvery = 120;

/// Processor time of every thread of the process so far (the game's and the driver's), seconds.
double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

/// What is drawn: level 36 with 90 soldiers added round the player, or the heaviest squad
/// mission (35) once every spawn point has sent its wave (50 soldiers round their barrels).
enum class Crowd { Added, Waves };

class HeaviestLevel {
public:
    explicit HeaviestLevel(app::Display display, Crowd crowd = Crowd::Added) {
        engine::log::setPrintLevel(engine::log::Level::Warning);
        m_folder = bench::scratchFolder("window");
        m_settings = test::settingsAtLevel(m_folder, crowd == Crowd::Waves ? kWaveLevel : kHeaviestLevel);
        app::HostOptions options = test::missionHostOptions(*m_settings);
        options.display = display;
        m_host = app::GameHost::create(options);
        if (!m_host) return;
        app::useGameScenes(m_host->runtime(), options);
        engine::Runtime& rt = m_host->runtime();
        m_probe = &rt.addSystem(std::make_unique<bench::PixelProbe>(m_host->renderer()));
        if (!rt.loadSceneNow(game::core::kMissionScene)) return;
        m_loadedPeak = peakResidentMegabytes();
        m_host->run(5);
        engine::Scene& scene = rt.scene();
        engine::SceneObject* player = scene.findWithTag(game::core::kTagPlayer);
        const engine::SceneObject* model = bench::templateNamed(scene, "Soldier4");
        auto* controller = scene.findComponent<game::mission::GameScript>();
        m_rifle = scene.findComponent<game::weapon::Gun>();
        if (!player || !model || !controller || !m_rifle) return;
        // The mission must not end while we measure: no time-out, and a player who takes every shot.
        controller->gameTime = std::numeric_limits<float>::max();
        if (auto* health = player->getComponent<game::mission::playerDamageControl>())
            health->playerHP = std::numeric_limits<int>::max() / 2;
        const engine::Vec3 centre = player->transform().position();

        if (crowd == Crowd::Waves) {
            m_soldiers = bench::everyWave(*m_host);
        } else {
            m_soldiers = bench::addSoldiers(scene, *model, centre, kEngaged, kPatrolling);
        }
        if (m_soldiers.empty()) return;
        for (int f = 0; f < kWarmUpFrames; ++f) frame();
        // The game holds 60 frames a second in a window; a rate far above any reachable one
        // keeps the swap unsynchronised and the loop from waiting, so the figure is the capacity.
        if (auto* screen = rt.system<engine::platform::Screen>()) screen->setTargetFrameRate(100000);
        m_host->run(2);
        m_ready = true;
    }
    ~HeaviestLevel() {
        m_host.reset();
        std::filesystem::remove_all(m_folder);
    }

    bool ready() const { return m_ready; }
    app::GameHost& host() { return *m_host; }
    std::uint32_t sink() const { return m_probe ? m_probe->sink() : 0; }
    /// Peak resident memory once the scene file was read and built, before anything was drawn.
    double loadedPeak() const { return m_loadedPeak; }

    void frame() {
        if (++m_frame % kShotEvery == 0)
            if (game::weapon::Gun* rifle = m_rifle.get()) rifle->Shoot();
        m_host->run(1);
    }

    int engaged() const { return bench::engagedCount(m_soldiers); }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<engine::platform::SettingsStore> m_settings;
    std::unique_ptr<app::GameHost> m_host;
    bench::PixelProbe* m_probe = nullptr;
    engine::Ref<game::weapon::Gun> m_rifle;
    std::vector<engine::Ref<engine::SceneObject>> m_soldiers;
    int m_frame = 0;
    double m_loadedPeak = 0;
    bool m_ready = false;
};

/// One level for all runs of a benchmark (Google Benchmark calls each several times): the peak
/// memory is that of one game session, not of several opened one after another.
std::unique_ptr<HeaviestLevel> g_level;
app::Display shown = app::Display::Headless;
Crowd shownCrowd = Crowd::Added;

HeaviestLevel& levelFor(app::Display display, Crowd crowd = Crowd::Added) {
    if (!g_level || shown != display || shownCrowd != crowd) {
        g_level.reset();
        g_level = std::make_unique<HeaviestLevel>(display, crowd);
        shown = display;
        shownCrowd = crowd;
    }
    return *g_level;
}

void report(benchmark::State& state, HeaviestLevel& level) {
    const engine::RenderSystem::Stats& stats = level.host().renderer().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peakMB"] = peakResidentMegabytes();
    state.counters["loadedPeakMB"] = level.loadedPeak();
    state.counters["engaged"] = level.engaged();
    state.counters["items"] = stats.drawn;
    state.counters["culled"] = stats.culled;
    state.counters["batches"] = stats.batches;
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

/// Whole drawn frames at 1280 x 720, in the window when there is a display. Arg 0: level 36
/// with the added crowd; arg 1: level 35 with every wave there.
void BM_DrawnFrame(benchmark::State& state) {
    const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const Crowd crowd = state.range(0) == 1 ? Crowd::Waves : Crowd::Added;
    HeaviestLevel& level = levelFor(window ? app::Display::Window : app::Display::Offscreen, crowd);
    if (!level.ready()) {
        state.SkipWithError("no drawing context, or the mission scene or its soldier template did not load");
        return;
    }
    const double before = processSeconds();
    for (auto _ : state) level.frame();
    // All threads' work per frame: what the frame costs whatever the number of cores.
    state.counters["cpuMsPerFrame"] =
        (processSeconds() - before) * 1000.0 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    benchmark::DoNotOptimize(level.sink());
    if (const char* shot = std::getenv("WINDOW_BENCH_SHOT"); shot && *shot)
        level.host().renderer().saveScreenshot(shot);
    report(state, level);
    state.SetLabel(std::string(window ? "window" : "off screen") +
                   (crowd == Crowd::Waves ? ", level 35 waves" : ", level 36 crowd"));
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

/// The same level headless: the game's whole frame with the null renderer planning the draws.
void BM_HeadlessFrame(benchmark::State& state) {
    HeaviestLevel& level = levelFor(app::Display::Headless);
    if (!level.ready()) {
        state.SkipWithError("the mission scene or its soldier template did not load");
        return;
    }
    for (auto _ : state) level.frame();
    report(state, level);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game goes before the process's own statics (the component registry, the log) do.
    g_level.reset();
    return 0;
}
