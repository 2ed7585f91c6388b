// The mission scene: loading it with one level switched on, and one frame of the mission's own
// components. Run from a Release build:
//   build/release/bench/bench_MissionBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/host/GameHost.h"
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Quiet {
    // Keeps scene-load info lines out of the benchmark's output.
    Quiet() { engine::log::setPrintLevel(engine::log::Level::Warning); }
};

/// Every service of the game, headless, with the mission scene at the given level. The scene
/// file is parsed on the first load only; each iteration rebuilds it from that description.
void BM_LoadMissionLevel(benchmark::State& state) {
    static Quiet quiet;
    const auto folder = bench::scratchFolder("mission");
    auto settings = test::settingsAtLevel(folder, static_cast<int>(state.range(0)));
    auto host = test::missionHost(*settings);
    engine::Runtime& rt = host->runtime();
    if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
    for (auto _ : state) {
        rt.loadSceneNow(game::core::kMissionScene);
        rt.step(); // first updates
    }
    state.counters["objects"] = static_cast<double>(rt.scene().objectCount());
    host.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadMissionLevel)->Arg(1)->Arg(4)->Arg(36)->Unit(benchmark::kMillisecond);

/// A whole headless frame of the game: every service (input, physics, sound into the loopback
/// device, the UI and a null renderer) and every component of the level.
void BM_MissionFrameAllServices(benchmark::State& state) {
    static Quiet quiet;
    const auto folder = bench::scratchFolder("mission");
    auto settings = test::settingsAtLevel(folder, static_cast<int>(state.range(0)));
    auto host = test::missionHost(*settings);
    engine::Runtime& rt = host->runtime();
    if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
    host->run(120);
    for (auto _ : state) host->run(1);
    host.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissionFrameAllServices)->Arg(1)->Arg(36)->Unit(benchmark::kMicrosecond);

/// The mission's components alone: no physics, drawing, sound or UI systems, so a frame is the
/// controller, the score keeper, the health bar, the briefing, the fade and the level switches
/// (plus the scene's own per-frame bookkeeping).
void BM_MissionComponentsFrame(benchmark::State& state) {
    static Quiet quiet;
    const auto folder = bench::scratchFolder("mission");
    auto settings = test::settingsAtLevel(folder, static_cast<int>(state.range(0)));
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.settings = settings.get();
    engine::Runtime rt(options);
    rt.setSceneFile(game::core::kMissionScene, SNIPER_MISSION_SCENE);
    if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
    rt.runFrames(60); // past the first updates, typing under way
    for (auto _ : state) rt.step();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissionComponentsFrame)->Arg(1)->Arg(36)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
