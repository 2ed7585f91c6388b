// The game's executable. It starts at the menu (--level N goes straight into mission N): headless,
// where the autoplay bot chooses a level in the menu, plays it and the run stops when it ends
// (printing progress and the result; --missions N plays N in a row), in a window with --window
// (the player plays; --autoplay lets the bot play there too), or off screen with --screenshot,
// which writes the last frame as a PNG (--menu-panel N shows a menu panel first). --scene FILE runs
// any scene file instead (the engine demo: assets/demo/demo.json).
#include "app/Options.h"
#include "app/bot/Autoplay.h"
#include "app/bot/MenuPanelChoice.h"
#include "app/bot/MenuPilot.h"
#include "app/demo/DemoView.h"
#include "app/host/FrameTimes.h"
#include "app/host/GameHost.h"
#include "app/host/HostChoice.h"
#include "app/host/LoadingScreen.h"
#include "app/host/MarketChoice.h"
#include "app/host/MissionWatch.h"
#include "app/host/SceneRulesGate.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "game/ads/ADManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::filesystem::path folderFromEnvironment(const char* variable, std::filesystem::path builtIn) {
    if (const char* dir = std::getenv(variable); dir && *dir) return dir;
    return builtIn;
}

/// Where an installed game keeps what it ships: <prefix>/share/sniper beside <prefix>/bin/sniper.
/// Empty when this executable is not installed (it runs from its build folder).
std::filesystem::path installedData() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path shared = self.parent_path().parent_path() / "share" / "sniper";
    return std::filesystem::is_directory(shared / "generated", error) ? shared : std::filesystem::path{};
}

/// Pictures, fonts and hand-written scenes.
std::filesystem::path assetsFolder() {
    const std::filesystem::path installed = installedData();
    return folderFromEnvironment("SNIPER_ASSETS_DIR",
                                 installed.empty() ? SNIPER_SOURCE_DIR "/assets" : installed / "assets");
}
/// Scenes the content generator wrote at build time.
std::filesystem::path generatedFolder() {
    const std::filesystem::path installed = installedData();
    return folderFromEnvironment("SNIPER_GENERATED_DIR",
                                 installed.empty() ? SNIPER_GENERATED_DIR : installed / "generated");
}

} // namespace

int main(int argc, char** argv) {
    const auto launch = std::chrono::steady_clock::now();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n%.*s", parsed.error.c_str(), static_cast<int>(app::usageText().size()),
                     app::usageText().data());
        return 2;
    }
    const std::optional<app::Options>& options = parsed.options;
    app::registerAllComponents(engine::Registry::global());

    // "--scene ads" is the advert test scene, build index 2, among the game's own scenes.
    const bool adScene = options->scene == "ads";
    const bool demo = !options->scene.empty() && !adScene;
    auto settings = engine::platform::SettingsStore::open(demo ? engine::platform::dataFolder() / "demo-settings.db"
                                                               : engine::platform::settingsFilePath());
    if (options->level) settings->setInt(game::core::kLevel, *options->level);
    if (options->rifle) settings->setInt(game::core::kCurrentSniper, *options->rifle);

    app::HostOptions host;
    host.display = options->window               ? app::Display::Window
                   : options->screenshot.empty() ? app::Display::Headless
                                                 : app::Display::Offscreen;
    host.width = options->width;
    host.height = options->height;
    host.seed = options->seed;
    host.assets = assetsFolder();
    host.generatedAssets = generatedFolder();
    host.settings = settings.get();
    host.host = options->host;
    host.desktopHost.adType = options->adType;
    host.desktopHost.languageType = options->language.value_or(app::hostLanguageFromEnvironment());
    host.screenHost = options->pages;
    host.screenHost.demoAdverts = options->demoAdverts;
    host.screenHost.nativeData =
        options->nativeData.empty() ? host.assets / "host" / "native-advert.txt" : options->nativeData;
    game::ads::ADManager::startMarket = options->market.value_or(app::marketFromEnvironment());
    auto game = app::GameHost::create(host);
    if (!game) return 1;

    engine::Runtime& runtime = game->runtime();
    if (options->maxFps)
        if (auto* screen = runtime.system<engine::platform::Screen>()) screen->setFrameRateOverride(*options->maxFps);
    // The game starts at the menu; --level goes straight into that mission, and a recording
    // replays the mission it was made in.
    const bool fromMenu = !demo && !adScene && !options->level && options->replay.empty();
    int firstScene = adScene    ? game::core::kAdvertTestScene
                     : fromMenu ? game::core::kMenuScene
                                : game::core::kMissionScene;
    if (demo) {
        runtime.setSceneFile(0, options->scene);
        firstScene = 0;
    } else {
        app::useGameScenes(runtime, host);
    }
    // A headless run plays one mission and stops; in a window the player goes on from the panels.
    const bool headless = host.display == app::Display::Headless;
    auto& watch = runtime.addSystem(std::make_unique<app::MissionWatch>(headless && !fromMenu));
    // Headless nobody holds the controls, so the bot plays unless a recording does.
    const bool autoplay = !demo && !adScene && (options->autoplay || (headless && options->replay.empty()));
    if (autoplay) runtime.addSystem(std::make_unique<app::Autoplay>(options->bot));
    // From the menu the bot's pilot chooses the level, comes back and says when to stop.
    app::MenuPilot* pilot = nullptr;
    if (autoplay && fromMenu)
        pilot = &runtime.addSystem(
            std::make_unique<app::MenuPilot>(app::MenuPilotOptions{options->store, options->missions}));
    if (options->menuPanel) runtime.addSystem(std::make_unique<app::MenuPanelChoice>(*options->menuPanel));
    const app::FrameTimes* frameTimes =
        options->frameTimes ? &runtime.addSystem(std::make_unique<app::FrameTimes>()) : nullptr;
    // Every scene is held to the game's rules the first time it starts: the first one here, the
    // mission scene when the menu leads to it.
    const std::filesystem::path generated = host.generatedAssets / "scenes";
    const auto& gate = runtime.addSystem(std::make_unique<app::SceneRulesGate>([&](int index) {
        if (demo) return options->scene.string();
        if (index == game::core::kMenuScene) return (generated / "menu.json").string();
        if (index == game::core::kAdvertTestScene) return (generated / "ads.json").string();
        if (index == game::core::kMissionScene) return (generated / "mission.json").string();
        return engine::cat("scene ", index);
    }));
    const auto sinceLaunch = [&launch] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
    };
    if (!demo && !adScene && !fromMenu) {
        // Something on screen at once, while the mission scene (megabytes of it) is read.
        app::addLoadingScreen(runtime);
        if (runtime.loadSceneNow(app::kLoadingScene)) {
            app::setLoadingProgress(runtime, 0.05f);
            if (game->run(1) == 1)
                engine::log::info(engine::cat("first frame drawn ", sinceLaunch(), " ms after launch"));
            // Reading the file is most of the wait; building the scene from it the rest.
            if (runtime.sceneDescription(firstScene)) {
                app::setLoadingProgress(runtime, 0.7f);
                game->run(1);
            }
        }
    }
    if (!runtime.loadSceneNow(firstScene)) return 1;
    // A scene the game's rules refuse would play on without ever ending: stopped at its start.
    if (gate.failed()) return 1;
    if (!options->replay.empty()) {
        // Played from the first frame of the scene, in place of the player's own input.
        auto recording = engine::InputRecording::load(options->replay);
        if (!recording) return 1;
        runtime.system<engine::Input>()->replay(std::move(*recording));
    }
    if (demo && host.display != app::Display::Headless) demo::addViewIfEmpty(runtime.scene());

    // The scene's first frame on its own, so that the launch time can be read off the log.
    const int limit = options->maxFrames.value_or(options->window   ? 0
                                                  : demo || adScene ? 600
                                                                    : 100000 * std::max(options->missions, 1));
    int frames = game->run(1);
    engine::log::info(engine::cat("first ",
                                  demo || adScene ? "scene"
                                  : fromMenu      ? "menu"
                                                  : "mission",
                                  " frame drawn ", sinceLaunch(), " ms after launch"));
    // The menu's first frame built the scene and ran its first updates: it takes clicks now.
    if (fromMenu) engine::log::info(engine::cat("menu interactive ", sinceLaunch(), " ms after launch"));
    if (frames == 1 && limit != 1) frames += game->run(limit > 0 ? limit - 1 : 0);
    engine::log::info(
        engine::cat("stopped after ", frames, " frames, ", runtime.clock().gameTime(), " s of game time"));
    if (!options->screenshot.empty()) {
        if (!game->renderer().saveScreenshot(options->screenshot)) return 1;
        engine::log::info(engine::cat("screenshot written to ", options->screenshot.string()));
    }
    if (frameTimes) std::printf("%s\n", frameTimes->report().c_str());
    if (watch.result()) std::printf("mission %s\n", app::describe(*watch.result()).c_str());
    if (runtime.sceneLoadFailed() || gate.failed()) return 1;
    // Scripts tell a won mission from a lost one, or one the run stopped before it ended.
    if (autoplay) return watch.result() == app::MissionResult::Complete && (!pilot || pilot->allWon()) ? 0 : 1;
    return 0;
}
