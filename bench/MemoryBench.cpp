// Resident memory of the headless game after each start step: the process with the benchmark
// library, every service made (physics, sound into the loopback device, the UI and its font,
// the null renderer), the mission scene file read into its description, the level built, and
// 1,800 frames played. Counters, in MB: rss after each step, the step's peak above the step
// before (the parse's transient pieces show there), the heap in use the description and the
// built scene add, the whole run's peak, and the objects built. Each level runs in a fresh process, so one step's freed memory does not hide the next:
//   build/bench/bench/bench_MemoryBench --benchmark_filter=/36
//   build/bench/bench/bench_MemoryBench --benchmark_filter=/1
// BM_LevelCost: what each of the 36 level roots costs once built (objects, components and the
// heap bytes freed when it is destroyed, over a frame), the active one and the 35 inactive ones
// alike.
// BM_GamePeak: the built game itself, started at level 36 with 1,800 frames of autoplay, and its
// peak resident memory as the system counted it: arg 1 in the window (run under
// xvfb-run -a -s '-screen 0 1280x720x24'; the software GL driver, shaders and pictures count),
// arg 0 headless. Figures are medians over repetitions:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench/bench_MemoryBench --benchmark_filter=GamePeak
//   --benchmark_repetitions=5
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneNames.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

/// Bytes the allocator has handed out and not taken back (the resident set also holds pages
/// freed but kept, and code, stacks and the driver's mappings).
std::size_t heapInUse() { return mallinfo2().uordblks; }
double heapMb() { return static_cast<double>(heapInUse()) / (1024.0 * 1024.0); }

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
        const double servicesHeap = heapMb();

        resetPeak();
        const auto description = rt.sceneDescription(game::core::kMissionScene);
        const double parsePeak = peakMb();
        const double parsed = rssMb();
        const double parsedHeap = heapMb();
        if (!description) {
            state.SkipWithError("the mission scene did not read");
            break;
        }

        resetPeak();
        if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
        rt.step();
        const double buildPeak = peakMb();
        const double built = rssMb();
        const double builtHeap = heapMb();

        resetPeak();
        host->run(1800);
        const double playPeak = peakMb();

        state.counters["startMB"] = start;
        state.counters["servicesMB"] = services - start;
        state.counters["descriptionMB"] = parsed - services;
        state.counters["parsePeakMB"] = parsePeak - services;
        state.counters["descriptionHeapMB"] = parsedHeap - servicesHeap;
        state.counters["builtMB"] = built - parsed;
        state.counters["builtHeapMB"] = builtHeap - parsedHeap;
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

int countObjects(const engine::SceneObject& o, int& components) {
    components += static_cast<int>(o.components().size());
    int n = 1;
    for (int i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i), components);
    return n;
}

void BM_LevelCost(benchmark::State& state) {
    engine::log::setPrintLevel(engine::log::Level::Error);
    for (auto _ : state) {
        const auto folder = bench::scratchFolder("memory");
        auto settings = test::settingsAtLevel(folder, 36);
        auto host = test::missionHost(*settings);
        engine::Runtime& rt = host->runtime();
        if (!rt.loadSceneNow(game::core::kMissionScene)) {
            state.SkipWithError("the mission scene did not load");
            break;
        }
        rt.step();
        engine::SceneObject* levels = rt.scene().findByName("Levels");
        if (!levels) {
            state.SkipWithError("no Levels root");
            break;
        }
        double objects = 0, components = 0, bytes = 0, largest = 0, active = 0;
        const int count = levels->childCount();
        while (levels->childCount() > 0) {
            engine::SceneObject& level = *levels->child(0);
            int c = 0;
            objects += countObjects(level, c);
            components += c;
            const bool on = level.activeSelf();
            rt.step();
            const std::size_t before = heapInUse();
            rt.scene().destroyNow(level);
            rt.step(); // the end of the frame frees what was destroyed
            const double freed = static_cast<double>(before) - static_cast<double>(heapInUse());
            bytes += freed;
            largest = std::max(largest, freed);
            if (on) active = freed;
        }
        state.counters["levels"] = count;
        state.counters["objectsPerLevel"] = objects / count;
        state.counters["componentsPerLevel"] = components / count;
        state.counters["kBPerLevel"] = bytes / count / 1024.0;
        state.counters["largestKB"] = largest / 1024.0;
        state.counters["activeKB"] = active / 1024.0;
        host.reset();
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(BM_LevelCost)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Peak resident memory of the game started with `arguments`, in MB; negative when it failed.
double gamePeakMb(const std::string& arguments, const std::filesystem::path& data) {
    const std::string command =
        "exec env SNIPER_DATA_DIR='" + data.string() + "' '" SNIPER_GAME_BINARY "' " + arguments + " >/dev/null 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_GamePeak(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a -s '-screen 0 1280x720x24'");
        return;
    }
    const auto data = bench::scratchFolder("memory-game");
    const std::string arguments =
        std::string("--level 36 --frames 1800 --autoplay ") + (window ? "--window" : "--headless");
    double peak = 0;
    for (auto _ : state) {
        peak = gamePeakMb(arguments, data);
        if (peak < 0) {
            state.SkipWithError("the game did not run to its end");
            break;
        }
    }
    state.counters["peakMB"] = peak;
    state.SetLabel(window ? "window, level 36, 1800 frames of autoplay"
                          : "headless, level 36, 1800 frames of autoplay");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GamePeak)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
