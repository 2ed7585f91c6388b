// Resident memory of the headless game after each start step: the process with the benchmark
// library, every service made (physics, sound into the loopback device, the UI and its font,
// the null renderer), the mission scene file read into its description, the level built, and
// 1,800 frames played. Counters, in MB: rss after each step, the step's peak above the step
// before (the parse's transient document shows there), the whole run's peak, and the objects
// built. Each level runs in a fresh process, so one step's freed memory does not hide the next:
//   build/bench/bench/bench_MemoryBench --benchmark_filter=/36
//   build/bench/bench/bench_MemoryBench --benchmark_filter=/1
// The window's driver, shaders and textures are measured by bench_WindowBench (peakMB).
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneDescription.h"
#include "game/core/SceneNames.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

double statusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}
double rssMb() { return statusMb("VmRSS"); }
double peakMb() { return statusMb("VmHWM"); }
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_StartSteps(benchmark::State& state) {
    engine::log::setPrintLevel(engine::log::Level::Warning);
    for (auto _ : state) {
        const double start = rssMb();
        resetPeak();
        const auto folder = bench::scratchFolder("memory");
        auto settings = test::settingsAtLevel(folder, static_cast<int>(state.range(0)));
        auto host = test::missionHost(*settings);
        engine::Runtime& rt = host->runtime();
        const double services = rssMb();

        resetPeak();
        const auto description = rt.sceneDescription(game::core::kMissionScene);
        const double parsePeak = peakMb();
        const double parsed = rssMb();
        if (!description) {
            state.SkipWithError("the mission scene did not read");
            break;
        }

        resetPeak();
        if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
        rt.step();
        const double buildPeak = peakMb();
        const double built = rssMb();

        resetPeak();
        host->run(1800);
        const double playPeak = peakMb();

        state.counters["startMB"] = start;
        state.counters["servicesMB"] = services - start;
        state.counters["descriptionMB"] = parsed - services;
        state.counters["parsePeakMB"] = parsePeak - services;
        state.counters["builtMB"] = built - parsed;
        state.counters["buildPeakMB"] = buildPeak - parsed;
        state.counters["playPeakMB"] = playPeak;
        state.counters["objects"] = static_cast<double>(rt.scene().objectCount());
        state.counters["fileObjects"] = static_cast<double>(description->objectCount());
        state.counters["fileValues"] = static_cast<double>(description->valueCount());
        host.reset();
        std::filesystem::remove_all(folder);
    }
}
// One iteration: the figures are of a first start, which a second would not repeat.
BENCHMARK(BM_StartSteps)->Arg(36)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
