// The game's scene rules over the mission scene as the game checks it at load, before its first
// frame (at most 2 ms). Run from a Release build:
//   build/release/bench/bench_SceneRulesBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/host/GameHost.h"
#include "app/host/SceneRules.h"
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/SceneNames.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_MissionSceneRules(benchmark::State& state) {
    engine::log::setPrintLevel(engine::log::Level::Warning);
    const auto folder = bench::scratchFolder("scene-rules");
    auto settings = test::settingsAtLevel(folder, static_cast<int>(state.range(0)));
    auto host = test::missionHost(*settings);
    engine::Runtime& rt = host->runtime();
    if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
    std::size_t problems = 0;
    for (auto _ : state) {
        const auto found = app::checkSceneRules(rt.scene());
        problems += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    if (problems > 0) state.SkipWithError("the shipped mission scene breaks the rules");
    state.counters["objects"] = static_cast<double>(rt.scene().objectCount());
    host.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissionSceneRules)->Arg(1)->Arg(36)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
