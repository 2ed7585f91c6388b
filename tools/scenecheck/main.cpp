// scenecheck FILE...: reads each scene file as the game would and prints every problem found:
// first the file's own format, then, for a file that reads cleanly, the rules the game's modules
// set for a built scene (the scene is built headless, with a scratch settings store).
// Exits 0 when all files are sound, 1 when any has errors, 2 on wrong usage.
#include "app/host/GameHost.h"
#include "app/host/SceneRules.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneDescription.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path folderFromEnvironment(const char* variable, const char* builtIn) {
    if (const char* dir = std::getenv(variable); dir && *dir) return dir;
    return builtIn;
}

/// Problems of the built scene, each line starting with the file name: the game's scene rules
/// and every error the build itself logged (a picture or sound that cannot be found, a collider
/// that cannot be made).
std::vector<std::string> checkBuilt(const std::filesystem::path& file, const std::filesystem::path& scratch) {
    auto settings = engine::platform::SettingsStore::open(scratch / "settings.db");
    app::HostOptions options;
    options.assets = folderFromEnvironment("SNIPER_ASSETS_DIR", SNIPER_SOURCE_DIR "/assets");
    options.generatedAssets = folderFromEnvironment("SNIPER_GENERATED_DIR", SNIPER_GENERATED_DIR);
    options.settings = settings.get();
    engine::log::Capture log;
    auto host = app::GameHost::create(options);
    if (!host) return {file.string() + ": the game's services could not be started"};
    engine::Runtime& runtime = host->runtime();
    runtime.setSceneFile(0, file);
    std::vector<std::string> problems;
    const bool built = runtime.loadSceneNow(0);
    for (const engine::log::Line& line : log.lines())
        if (line.level == engine::log::Level::Error) problems.push_back(file.string() + ": " + line.text);
    if (!built) return problems;
    for (const std::string& p : app::checkSceneRules(runtime.scene())) problems.push_back(file.string() + ": " + p);
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scenecheck FILE...\n");
        return 2;
    }
    app::registerAllComponents(engine::Registry::global());
    // The build's own lines are collected and printed as the file's problems.
    engine::log::setPrinting(false);
    const auto scratch = std::filesystem::temp_directory_path() / ("scenecheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);

    int broken = 0;
    for (int i = 1; i < argc; ++i) {
        const engine::SceneParseResult result = engine::SceneDescription::readFile(argv[i]);
        for (const std::string& w : result.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
        std::vector<std::string> errors = result.errors;
        if (errors.empty()) errors = checkBuilt(argv[i], scratch);
        if (errors.empty()) {
            std::printf("%s: ok, %zu objects, %zu components\n", argv[i], result.description->objectCount(),
                        result.description->componentCount());
            continue;
        }
        ++broken;
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return broken == 0 ? 0 : 1;
}
