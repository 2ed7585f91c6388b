// Launch of the built game, measured from outside the process: the game is started with the
// heaviest level stored and one mission frame to run, and the clock reads when it reports its
// first drawn frame (the loading screen, drawn before the mission scene is read) and the first
// frame of the mission. With a display (for example under
// xvfb-run -a -s '-screen 0 1280x720x24') the game opens its window; without one it draws off
// screen through software GL. Run from a Release build:
//   build/release/bench/bench_LaunchBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/LaunchClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kHeaviestLevel = 36;

/// Seconds from starting the game to its report of `line`; negative if it never came.
struct Launch {
    double firstFrame = -1.0;
    double missionFrame = -1.0;
};

Launch launchOnce(const std::filesystem::path& data) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    const std::string shot = (data / "first.png").string();
    std::string command = "SNIPER_DATA_DIR='" + data.string() + "' ";
    if (!display) command += "SDL_VIDEODRIVER=offscreen ";
    command += "'" SNIPER_GAME_BINARY "' --level " + std::to_string(kHeaviestLevel) + " --frames 1 ";
    command += display ? "--window" : "--screenshot '" + shot + "'";
    const std::vector<double> seconds =
        bench::secondsToLines(command, {"first frame drawn", "first mission frame drawn"});
    return Launch{seconds[0], seconds[1]};
}

/// Arg 0: to the first drawn frame; arg 1: to the first frame of the mission.
void BM_Launch(benchmark::State& state) {
    const bool mission = state.range(0) == 1;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "sniper-launch-bench";
    std::filesystem::create_directories(data);
    for (auto _ : state) {
        const Launch launch = launchOnce(data);
        const double seconds = mission ? launch.missionFrame : launch.firstFrame;
        if (seconds < 0.0) {
            state.SkipWithError("the game did not start, or never drew that frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
    state.SetLabel(std::string(mission ? "to the first mission frame" : "to the first drawn frame") +
                   (std::getenv("DISPLAY") ? ", window" : ", off screen"));
}
BENCHMARK(BM_Launch)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
