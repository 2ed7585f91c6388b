// The game's executable. Until the game's own scenes exist it runs the demo scene: headless by
// default (printing what happens in it), in a window with --window, or off screen with
// --screenshot, which writes the last frame as a PNG.
#include "app/demo/DemoView.h"
#include "app/host/GameHost.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

struct Options {
    std::optional<int> maxFrames;
    std::uint64_t seed = 1;
    std::filesystem::path scene;
    bool window = false;
    std::filesystem::path screenshot;
    int width = 1280;
    int height = 720;
};

bool parseNumber(std::string_view text, auto& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::filesystem::path assetsFolder() {
    if (const char* dir = std::getenv("SNIPER_ASSETS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "assets";
}

int usage() {
    std::fprintf(stderr,
                 "usage: sniper [--frames N] [--seed N] [--scene FILE] [--window] [--screenshot FILE.png]\n"
                 "              [--width PIXELS] [--height PIXELS]\n");
    return 2;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    options.scene = assetsFolder() / "demo" / "demo.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            int frames = 0;
            if (!parseNumber(argv[++i], frames) || frames < 1) return std::nullopt;
            options.maxFrames = frames;
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) return std::nullopt;
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--width" && hasValue) {
            if (!parseNumber(argv[++i], options.width) || options.width < 1 || options.width > 8192) return std::nullopt;
        } else if (arg == "--height" && hasValue) {
            if (!parseNumber(argv[++i], options.height) || options.height < 1 || options.height > 8192) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) return usage();
    app::registerAllComponents(engine::Registry::global());

    auto settings = engine::platform::SettingsStore::open(engine::platform::dataFolder() / "demo-settings.db");
    app::HostOptions host;
    host.display = options->window ? app::Display::Window
                   : options->screenshot.empty() ? app::Display::Headless
                                                 : app::Display::Offscreen;
    host.width = options->width;
    host.height = options->height;
    host.seed = options->seed;
    host.assets = assetsFolder();
    host.settings = settings.get();
    auto game = app::GameHost::create(host);
    if (!game) return 1;

    engine::Runtime& runtime = game->runtime();
    runtime.setSceneFile(0, options->scene);
    if (!runtime.loadSceneNow(0)) return 1;
    if (host.display != app::Display::Headless) demo::addViewIfEmpty(runtime.scene());

    const int frames = game->run(options->maxFrames.value_or(options->window ? 0 : 600));
    engine::log::info(engine::cat("stopped after ", frames, " frames, ", runtime.clock().gameTime(), " s of game time"));
    if (!options->screenshot.empty()) {
        if (!game->renderer().saveScreenshot(options->screenshot)) return 1;
        engine::log::info(engine::cat("screenshot written to ", options->screenshot.string()));
    }
    return runtime.sceneLoadFailed() ? 1 : 0;
}
