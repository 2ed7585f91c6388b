// The menu scene as the player meets it. Launch of the built game to its first drawn menu frame
// and to the menu being interactive (scene built, first update done), measured from outside the
// process; loading the menu scene (parsed once, rebuilt from its description on every return from
// a mission); a whole drawn menu frame at 1280 x 720 with the soldier and all four panels shown
// at once, one pixel read back per frame; and the scene change from the menu to the mission once
// the loading bar is full. With a display (xvfb-run -a -s '-screen 0 1280x720x24') the game's
// window is used, else the off-screen context. Run from a Release build, all cores, then 2:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench/bench_MenuBench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24'
//   build/bench/bench/bench_MenuBench --benchmark_filter=DrawnMenuFrame
#include "app/host/GameHost.h"
#include "bench/LaunchClock.h"
#include "bench/MissionBenchHost.h"
#include "bench/PixelProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/System.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"

#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using game::frontend::MenuScript;

struct Quiet {
    Quiet() { engine::log::setPrintLevel(engine::log::Level::Warning); }
};

bool haveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

/// Seconds from starting the game (at the menu, one frame) to the two lines it logs.
struct Launch {
    double drawn = -1.0;
    double interactive = -1.0;
};

Launch launchOnce(const std::filesystem::path& data) {
    std::string command = "SNIPER_DATA_DIR='" + data.string() + "' ";
    if (!haveDisplay()) command += "SDL_VIDEODRIVER=offscreen ";
    command += "'" SNIPER_GAME_BINARY "' --frames 1 ";
    command += haveDisplay() ? "--window" : "--screenshot '" + (data / "first.png").string() + "'";
    const std::vector<double> seconds = bench::secondsToLines(command, {"first menu frame drawn", "menu interactive"});
    return Launch{seconds[0], seconds[1]};
}

/// Arg 0: to the first drawn menu frame; arg 1: to the menu being interactive.
void BM_LaunchToMenu(benchmark::State& state) {
    const bool interactive = state.range(0) == 1;
    const auto data = bench::scratchFolder("menu-launch");
    for (auto _ : state) {
        const Launch launch = launchOnce(data);
        const double seconds = interactive ? launch.interactive : launch.drawn;
        if (seconds < 0.0) {
            state.SkipWithError("the game did not start, or never reached the menu");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
    state.SetLabel(std::string(interactive ? "to the interactive menu" : "to the first drawn menu frame") +
                   (haveDisplay() ? ", window" : ", off screen"));
}
BENCHMARK(BM_LaunchToMenu)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

/// The game's services headless (or drawing), with the menu loaded once.
struct MenuHost {
    explicit MenuHost(app::Display display) {
        static Quiet quiet;
        folder = bench::scratchFolder("menu");
        settings = test::settingsAtLevel(folder, 1);
        app::HostOptions options = test::missionHostOptions(*settings);
        options.display = display;
        host = app::GameHost::create(options);
        if (!host) return;
        app::useGameScenes(host->runtime(), options);
        loaded = host->runtime().loadSceneNow(game::core::kMenuScene);
    }
    ~MenuHost() {
        host.reset();
        std::filesystem::remove_all(folder);
    }
    engine::Runtime& rt() { return host->runtime(); }

    std::filesystem::path folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    bool loaded = false;
};

/// Rebuilding the menu from its parsed description and its first update: every return from a
/// mission. The file's parse, paid once per run, is reported as parseMs.
void BM_MenuSceneLoad(benchmark::State& state) {
    MenuHost menu(app::Display::Headless);
    if (!menu.loaded) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    for (auto _ : state) {
        menu.rt().loadSceneNow(game::core::kMenuScene);
        menu.rt().step();
    }
    const auto start = std::chrono::steady_clock::now();
    const auto parsed =
        engine::SceneDescription::readFile(std::filesystem::path(SNIPER_MISSION_SCENE).parent_path() / "menu.json");
    state.counters["parseMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["objects"] = static_cast<double>(menu.rt().scene().objectCount());
    benchmark::DoNotOptimize(parsed.errors.size());
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

/// Whole drawn menu frames: the soldier on the store spot, the turntable turning, and every
/// panel shown at once (more than a player ever sees), the loading bar held below full.
void BM_DrawnMenuFrame(benchmark::State& state) {
    if (!haveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    MenuHost menu(haveDisplay() ? app::Display::Window : app::Display::Offscreen);
    if (!menu.loaded) {
        state.SkipWithError("no drawing context, or the menu scene did not load");
        return;
    }
    auto& probe = menu.rt().addSystem(std::make_unique<bench::PixelProbe>(menu.host->renderer()));
    auto* script = menu.rt().scene().findComponent<MenuScript>();
    script->changePanel(MenuScript::kStorePanel);
    menu.host->run(120);
    if (auto* screen = menu.rt().system<engine::platform::Screen>()) screen->setTargetFrameRate(100000);
    // Every panel up, and the menu no longer told which are its panels, so they stay up.
    for (auto& p : script->panel)
        if (auto* o = p.get()) o->setActive(true);
    script->panel.clear();
    if (auto* bar = script->loadingSlider.get()) bar->setMaxValue(1e9f);
    menu.host->run(30);
    for (auto _ : state) menu.host->run(1);
    benchmark::DoNotOptimize(probe.sink());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const engine::RenderSystem::Stats& stats = menu.host->renderer().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    if (const char* shot = std::getenv("MENU_BENCH_SHOT"); shot && *shot) menu.host->renderer().saveScreenshot(shot);
    state.SetLabel(haveDisplay() ? "window" : "off screen");
}
BENCHMARK(BM_DrawnMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

/// The frame in which the full loading bar hands over to the mission: the menu's last step and
/// the mission scene built at the frame's end (from the description the menu read while the bar
/// filled). The mission's own first frame (its first updates) is the counter firstMissionFrameMs.
void BM_MenuToMission(benchmark::State& state) {
    MenuHost menu(app::Display::Headless);
    if (!menu.loaded) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    // Far more steps than a bar of 2 s needs: a menu that never loads the mission is an error.
    constexpr int kMostSteps = 1000;
    double firstFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        menu.rt().loadSceneNow(game::core::kMenuScene);
        menu.rt().step(); // the menu's first update, which starts it on the main menu
        auto* script = menu.rt().scene().findComponent<MenuScript>();
        script->changePanel(MenuScript::kLoadingPanel);
        // Run the bar up to its last step.
        int steps = 0;
        for (auto* bar = script->loadingSlider.get(); bar && bar->value() < bar->maxValue() && steps < kMostSteps;
             ++steps)
            menu.rt().step();
        state.ResumeTiming();
        while (menu.rt().scene().buildIndex() == game::core::kMenuScene && steps++ < kMostSteps) menu.rt().step();
        state.PauseTiming();
        // The mission's own first frame (its first updates), reported apart.
        const auto first = std::chrono::steady_clock::now();
        menu.rt().step();
        firstFrames += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
        state.ResumeTiming();
        if (steps >= kMostSteps) {
            state.SkipWithError("the loading bar never led to the mission");
            break;
        }
    }
    state.counters["objects"] = static_cast<double>(menu.rt().scene().objectCount());
    state.counters["firstMissionFrameMs"] =
        firstFrames / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_MenuToMission)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
