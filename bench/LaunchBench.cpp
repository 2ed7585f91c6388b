// Launch of the built game to its first drawn frame, measured from outside the process: the
// game is started with the heaviest level stored and one frame to run, and the clock stops
// when it reports the frame drawn. The game starts straight into the mission scene, so its first
// drawn frame is the first frame of the mission. With a display (for example under
// xvfb-run -a -s '-screen 0 1280x720x24') the game opens its window; without one it draws off
// screen through software GL. Run from a Release build:
//   build/release/bench/bench_LaunchBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kHeaviestLevel = 36;

/// Seconds from starting the game to its "first frame drawn" line; negative if it never came.
double launchOnce(const std::filesystem::path& data) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    const std::string shot = (data / "first.png").string();
    std::string command = "SNIPER_DATA_DIR='" + data.string() + "' ";
    if (!display) command += "SDL_VIDEODRIVER=offscreen ";
    command += "'" SNIPER_GAME_BINARY "' --level " + std::to_string(kHeaviestLevel) + " --frames 1 ";
    command += display ? "--window" : "--screenshot '" + shot + "'";
    command += " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    FILE* game = popen(command.c_str(), "r");
    if (!game) return -1.0;
    double seconds = -1.0;
    char line[4096];
    while (std::fgets(line, sizeof line, game))
        if (seconds < 0.0 && std::string(line).find("first frame drawn") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return pclose(game) == 0 ? seconds : -1.0;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "sniper-launch-bench";
    std::filesystem::create_directories(data);
    for (auto _ : state) {
        const double seconds = launchOnce(data);
        if (seconds < 0.0) {
            state.SkipWithError("the game did not start, or never drew a frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
    state.SetLabel(std::getenv("DISPLAY") ? "window" : "off screen");
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
