// Opening the settings screen: from the click's handler (SettingsPanel::open, which reads the
// stored options and writes the nine read-outs) through the frame that first shows it (the
// screen's objects activated, its labels laid out and drawn). Over the menu, in the game's host;
// with a display the window is used, else the off-screen context, so the frame is drawn through
// GL (one pixel read back per frame, or llvmpipe skips the work). The opening's own share is the
// frame minus a frame with the screen already open (counter openedFrameMs). Run from a Release
// build:
//   build/bench/bench/bench_SettingsBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/host/GameHost.h"
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/frontend/SettingsPanel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using game::frontend::SettingsPanel;

bool haveDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

struct MenuWithSettings {
    explicit MenuWithSettings(app::Display display) {
        engine::log::setPrintLevel(engine::log::Level::Warning);
        folder = bench::scratchFolder("settings");
        settings = test::settingsAtLevel(folder, 1);
        app::HostOptions options = test::missionHostOptions(*settings);
        options.display = display;
        host = app::GameHost::create(options);
        if (!host) return;
        app::useGameScenes(host->runtime(), options);
        if (!host->runtime().loadSceneNow(game::core::kMenuScene)) return;
        host->run(30);
        if (auto* screen = host->runtime().system<engine::platform::Screen>()) screen->setTargetFrameRate(100000);
        panel = host->runtime().scene().findComponent<SettingsPanel>();
        // Once open and closed, so the glyphs of its labels are in the atlas as after a first look.
        if (panel) {
            panel->open();
            host->run(2);
            panel->close();
            host->run(2);
        }
    }
    ~MenuWithSettings() {
        host.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    SettingsPanel* panel = nullptr;
};

void readPixel(app::GameHost& host) {
    engine::RenderSystem& r = host.renderer();
    benchmark::DoNotOptimize(r.readPixel(r.width() / 2, r.height() / 2));
}

/// The open and the frame that shows the screen; the screen is closed (untimed) between them.
/// Argument 0: headless (the frame's updates and the UI layout, no drawing); 1: drawn through GL.
void BM_OpenSettingsScreen(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    if (drawn && !haveDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    MenuWithSettings menu(!drawn          ? app::Display::Headless
                          : haveDisplay() ? app::Display::Window
                                          : app::Display::Offscreen);
    if (!menu.panel) {
        state.SkipWithError("no drawing context, or no settings screen in the menu");
        return;
    }
    double openedFrames = 0;
    for (auto _ : state) {
        menu.panel->open();
        menu.host->run(1);
        if (drawn) readPixel(*menu.host);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        menu.host->run(1);
        if (drawn) readPixel(*menu.host);
        openedFrames += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        menu.panel->close();
        menu.host->run(1);
        state.ResumeTiming();
    }
    state.counters["openedFrameMs"] = openedFrames / static_cast<double>(state.iterations());
    state.SetLabel(!drawn ? "headless" : haveDisplay() ? "window" : "off screen");
}
BENCHMARK(BM_OpenSettingsScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
