// The game's executable. Until the game's own scenes and window exist it runs the headless
// demo scene and prints what happens in it.
#include "app/demo/DemoComponents.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "game/GameComponents.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

struct Options {
    int maxFrames = 600;
    std::uint64_t seed = 1;
    std::filesystem::path scene;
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
    std::fprintf(stderr, "usage: sniper [--frames N] [--seed N] [--scene FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    options.scene = assetsFolder() / "demo" / "demo.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            if (!parseNumber(argv[++i], options.maxFrames) || options.maxFrames < 1) return usage();
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) return usage();
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else {
            return usage();
        }
    }

    engine::Registry& registry = engine::Registry::global();
    game::registerComponents(registry);
    demo::registerComponents(registry);

    auto settings = engine::platform::SettingsStore::open(engine::platform::dataFolder() / "demo-settings.db");
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.fixedFrameTime = 1.0f / 30.0f;
    runtimeOptions.settings = settings.get();
    engine::Runtime runtime(runtimeOptions);
    runtime.setSceneFile(0, options.scene);
    if (!runtime.loadSceneNow(0)) return 1;

    int frames = 0;
    while (frames < options.maxFrames && !runtime.quitRequested() && !runtime.sceneLoadFailed()) {
        runtime.step();
        ++frames;
    }
    engine::log::info(engine::cat("stopped after ", frames, " frames, ", runtime.clock().gameTime(), " s of game time"));
    return runtime.sceneLoadFailed() ? 1 : 0;
}
