// The game's executable. By default it plays the mission scene at the stored level: headless, where
// the autoplay bot plays it and the run stops when it ends (printing progress and the result), in
// a window with --window (the player plays; --autoplay lets the bot play there too), or off screen
// with --screenshot, which writes the last frame as a PNG. --scene FILE runs any scene file
// instead (the engine demo: assets/demo/demo.json).
#include "app/bot/Autoplay.h"
#include "app/demo/DemoView.h"
#include "app/host/GameHost.h"
#include "app/host/HostChoice.h"
#include "app/host/LoadingScreen.h"
#include "app/host/MissionWatch.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

struct Options {
    std::optional<int> maxFrames;
    std::optional<int> level;
    std::optional<int> rifle;
    std::uint64_t seed = 1;
    std::filesystem::path scene;
    bool window = false;
    bool headless = false;
    bool autoplay = false;
    app::BotProfile bot = app::BotProfile::quick();
    std::filesystem::path screenshot;
    std::filesystem::path replay;
    int width = 1280;
    int height = 720;
    app::HostKind host = app::HostKind::Desktop;
    int adType = 0;
    std::optional<int> language;
    bool demoAdverts = false;
    app::ScreenHostOptions pages; // the addresses; the native data file is set in main
    std::filesystem::path nativeData;
};

bool parseNumber(std::string_view text, auto& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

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

int usage() {
    std::fprintf(
        stderr,
        "usage: sniper [--level N] [--rifle 0..4] [--frames N] [--seed N] [--window | --headless] [--autoplay]\n"
        "              [--bot quick|human]\n"
        "              [--screenshot FILE.png] [--width PIXELS] [--height PIXELS]\n"
        "              [--replay INPUT.json] [--scene FILE|ads]\n"
        "              [--host desktop|none] [--ad-type 0..3] [--language zh|en|1|0] [--ads demo|off]\n"
        "              [--privacy-url URL] [--more-url URL] [--rate-url URL] [--native-data FILE]\n");
    return 2;
}

/// Says which argument was wrong and what it takes; the caller then shows the usage.
std::nullopt_t badValue(std::string_view option, std::string_view allowed, std::string_view given) {
    std::fprintf(stderr, "sniper: %.*s: expected %.*s, got \"%.*s\"\n", static_cast<int>(option.size()), option.data(),
                 static_cast<int>(allowed.size()), allowed.data(), static_cast<int>(given.size()), given.data());
    return std::nullopt;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            int frames = 0;
            if (!parseNumber(argv[++i], frames) || frames < 1) return std::nullopt;
            options.maxFrames = frames;
        } else if (arg == "--level" && hasValue) {
            int level = 0;
            if (!parseNumber(argv[++i], level) || level < 1 || level > game::core::kLevelCount) return std::nullopt;
            options.level = level;
        } else if (arg == "--rifle" && hasValue) {
            int rifle = 0;
            if (!parseNumber(argv[++i], rifle) || rifle < 0 || rifle >= game::core::kSniperCount) return std::nullopt;
            options.rifle = rifle;
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) return std::nullopt;
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--replay" && hasValue) {
            options.replay = argv[++i];
        } else if (arg == "--host" && hasValue) {
            const std::string_view value = argv[++i];
            const auto kind = app::parseHostKind(value);
            if (!kind) return badValue(arg, "desktop or none", value);
            options.host = *kind;
        } else if (arg == "--ad-type" && hasValue) {
            const std::string_view value = argv[++i];
            if (!parseNumber(value, options.adType) || options.adType < 0 || options.adType > 3)
                return badValue(arg, "an ad type 0..3 (0: no adverts)", value);
        } else if (arg == "--language" && hasValue) {
            const std::string_view value = argv[++i];
            options.language = app::parseHostLanguage(value);
            if (!options.language) return badValue(arg, "zh or en (or their codes 1 and 0)", value);
        } else if (arg == "--ads" && hasValue) {
            const std::string_view value = argv[++i];
            if (value != "demo" && value != "off") return badValue(arg, "demo or off", value);
            options.demoAdverts = value == "demo";
        } else if ((arg == "--privacy-url" || arg == "--more-url" || arg == "--rate-url") && hasValue) {
            const std::string_view value = argv[++i];
            // The desktop host opens only http and https pages; say so now rather than at the click.
            if (!engine::platform::Browser::acceptable(value)) return badValue(arg, "an http or https address", value);
            std::string& url = arg == "--privacy-url" ? options.pages.privacyUrl
                               : arg == "--more-url"  ? options.pages.moreUrl
                                                      : options.pages.rateUrl;
            url = value;
        } else if (arg == "--native-data" && hasValue) {
            options.nativeData = argv[++i];
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--bot" && hasValue) {
            // Choosing how the bot plays means the bot plays.
            const std::string_view value = argv[++i];
            const std::optional<app::BotProfile> bot = app::BotProfile::named(value);
            if (!bot) return badValue(arg, "quick or human", value);
            options.bot = *bot;
            options.autoplay = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--width" && hasValue) {
            if (!parseNumber(argv[++i], options.width) || options.width < 1 || options.width > 8192)
                return std::nullopt;
        } else if (arg == "--height" && hasValue) {
            if (!parseNumber(argv[++i], options.height) || options.height < 1 || options.height > 8192)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Headless and windowed at once, or a bot and a recording both at the controls, cannot be.
    if (options.window && (options.headless || !options.screenshot.empty())) return std::nullopt;
    if (options.autoplay && !options.replay.empty()) return std::nullopt;
    if (options.demoAdverts && options.host == app::HostKind::None) {
        std::fprintf(stderr, "sniper: --ads demo: the demo adverts are the desktop host's; not with --host none\n");
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const auto launch = std::chrono::steady_clock::now();
    const std::optional<Options> options = parse(argc, argv);
    if (!options) return usage();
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
    auto game = app::GameHost::create(host);
    if (!game) return 1;

    engine::Runtime& runtime = game->runtime();
    int firstScene = adScene ? game::core::kAdvertTestScene : game::core::kMissionScene;
    if (demo) {
        runtime.setSceneFile(0, options->scene);
        firstScene = 0;
    } else {
        app::useGameScenes(runtime, host);
    }
    // A headless run plays one mission and stops; in a window the player goes on from the panels.
    const bool headless = host.display == app::Display::Headless;
    auto& watch = runtime.addSystem(std::make_unique<app::MissionWatch>(headless));
    // Headless nobody holds the controls, so the bot plays unless a recording does.
    const bool autoplay = !demo && !adScene && (options->autoplay || (headless && options->replay.empty()));
    if (autoplay) runtime.addSystem(std::make_unique<app::Autoplay>(options->bot));
    const auto sinceLaunch = [&launch] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
    };
    if (!demo && !adScene) {
        // Something on screen at once, while the mission scene (megabytes of it) is read.
        app::addLoadingScreen(runtime);
        if (runtime.loadSceneNow(app::kLoadingScene) && game->run(1) == 1)
            engine::log::info(engine::cat("first frame drawn ", sinceLaunch(), " ms after launch"));
    }
    if (!runtime.loadSceneNow(firstScene)) return 1;
    if (!options->replay.empty()) {
        // Played from the first frame of the scene, in place of the player's own input.
        auto recording = engine::InputRecording::load(options->replay);
        if (!recording) return 1;
        runtime.system<engine::Input>()->replay(std::move(*recording));
    }
    if (demo && host.display != app::Display::Headless) demo::addViewIfEmpty(runtime.scene());

    // The scene's first frame on its own, so that the launch time can be read off the log.
    const int limit = options->maxFrames.value_or(options->window ? 0 : demo || adScene ? 600 : 100000);
    int frames = game->run(1);
    engine::log::info(
        engine::cat("first ", demo || adScene ? "scene" : "mission", " frame drawn ", sinceLaunch(), " ms after launch"));
    if (frames == 1 && limit != 1) frames += game->run(limit > 0 ? limit - 1 : 0);
    engine::log::info(
        engine::cat("stopped after ", frames, " frames, ", runtime.clock().gameTime(), " s of game time"));
    if (!options->screenshot.empty()) {
        if (!game->renderer().saveScreenshot(options->screenshot)) return 1;
        engine::log::info(engine::cat("screenshot written to ", options->screenshot.string()));
    }
    if (watch.result()) std::printf("mission %s\n", app::describe(*watch.result()).c_str());
    if (runtime.sceneLoadFailed()) return 1;
    // Scripts tell a won mission from a lost one, or one the run stopped before it ended.
    if (autoplay) return watch.result() == app::MissionResult::Complete ? 0 : 1;
    return 0;
}
