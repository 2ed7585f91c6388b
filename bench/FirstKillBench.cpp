// The worst frame of a mission's opening in the game's window: level 35 played by the autoplay
// bot from the loading screen through its first kills (the bullet camera's first cut, the first
// blasts), 1,200 frames with the 60 fps cap lifted and one pixel read back each frame so the
// software driver finishes it. Arg 1 warms the shaders while the loading notice shows, as the
// game does; Arg 0 leaves every variant to be compiled when first drawn. Counters: worstMs and
// the frame it was (worstFrame), the mission's first frame (firstFrameMs), the median frame
// (medianMs), the warming's own time
// (warmMs) and the processor time of the worst frame over all threads (worstCpuMs); resident
// memory once the loading notice is drawn (the window, the driver, every service), what the
// warming added, once the mission is loaded, after the frames, and the peak (MB). Mesa's
// shader cache is switched off, so a second run compiles as the first. Run one Arg a process:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench/bench_FirstKillBench --benchmark_filter=/1
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench/bench_FirstKillBench --benchmark_filter=/0
#include "app/bot/Autoplay.h"
#include "app/host/GameHost.h"
#include "app/host/LoadingScreen.h"
#include "bench/MissionBenchHost.h"
#include "bench/PixelProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"
#include "game/core/SceneNames.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kLevel = 35;
constexpr int kFrames = 1200;

double processMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_MissionOpening(benchmark::State& state) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    engine::log::setPrintLevel(engine::log::Level::Warning);
    const bool warm = state.range(0) != 0;
    for (auto _ : state) {
        const auto folder = bench::scratchFolder("first-kill");
        auto settings = test::settingsAtLevel(folder, kLevel);
        app::HostOptions options = test::missionHostOptions(*settings);
        options.display = app::Display::Window;
        auto host = app::GameHost::create(options);
        if (!host) {
            state.SkipWithError("no window");
            break;
        }
        app::useGameScenes(host->runtime(), options);
        engine::Runtime& rt = host->runtime();
        auto& probe = rt.addSystem(std::make_unique<bench::PixelProbe>(host->renderer()));
        rt.addSystem(std::make_unique<app::Autoplay>());
        app::addLoadingScreen(rt);
        rt.loadSceneNow(app::kLoadingScene);
        host->run(1);
        const double shownMb = residentMb();
        // Warmed by hand below, where the game's renderer does it on its own, so it can be timed.
        host->renderer().warmOnSceneStart = false;
        if (!rt.loadSceneNow(game::core::kMissionScene)) {
            state.SkipWithError("the mission scene did not load");
            break;
        }
        // As the game does: once the scene is loaded, before its first frame.
        const double beforeWarmMb = residentMb();
        const auto warmStart = std::chrono::steady_clock::now();
        if (warm) host->renderer().warmShaders();
        const double warmMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - warmStart).count();
        const double warmedMb = residentMb() - beforeWarmMb;
        if (auto* screen = rt.system<engine::platform::Screen>()) screen->setTargetFrameRate(100000);
        const double loadedMb = residentMb();

        std::vector<double> wall, cpu;
        wall.reserve(kFrames);
        cpu.reserve(kFrames);
        for (int f = 0; f < kFrames; ++f) {
            const double cpuBefore = processMs();
            const auto before = std::chrono::steady_clock::now();
            if (host->run(1) != 1) break;
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            cpu.push_back(processMs() - cpuBefore);
        }
        if (wall.empty()) {
            state.SkipWithError("no frame ran");
            break;
        }
        const auto worst = std::max_element(wall.begin(), wall.end()) - wall.begin();
        std::vector<double> sorted = wall;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
        state.counters["worstMs"] = wall[static_cast<std::size_t>(worst)];
        state.counters["firstFrameMs"] = wall.front();
        state.counters["worstFrame"] = static_cast<double>(worst);
        state.counters["worstCpuMs"] = cpu[static_cast<std::size_t>(worst)];
        state.counters["medianMs"] = sorted[sorted.size() / 2];
        state.counters["warmMs"] = warmMs;
        state.counters["frames"] = static_cast<double>(wall.size());
        state.counters["loadingShownMB"] = shownMb;
        state.counters["warmedMB"] = warmedMb;
        state.counters["missionLoadedMB"] = loadedMb;
        state.counters["playedMB"] = residentMb();
        state.counters["peakMB"] = peakMb();
        benchmark::DoNotOptimize(probe.sink());
        host.reset();
        std::filesystem::remove_all(folder);
    }
}
// One iteration: the second would find the driver's compiled code already made.
BENCHMARK(BM_MissionOpening)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
