#pragma once

#include "app/host/GameHost.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace test {

/// Host options for the game's own scenes as this build generated them, headless.
inline app::HostOptions missionHostOptions(engine::Settings& settings) {
    app::HostOptions options;
    options.assets = SNIPER_SOURCE_DIR "/assets";
    options.generatedAssets = std::filesystem::path(SNIPER_MISSION_SCENE).parent_path().parent_path();
    options.settings = &settings;
    return options;
}

/// The game's scenes by build index. The tests play the first six levels only and get the
/// build's small mission scene of those (SNIPER_TEST_MISSION_SCENE); the benchmarks, which
/// define no such scene, get the whole one.
inline void useMissionScenes(engine::Runtime& runtime, const app::HostOptions& options) {
    app::useGameScenes(runtime, options);
#ifdef SNIPER_TEST_MISSION_SCENE
    runtime.setSceneFile(game::core::kMissionScene, SNIPER_TEST_MISSION_SCENE);
#endif
}

/// The game's host with those options and the game's scenes; null when it could not start.
inline std::unique_ptr<app::GameHost> missionHost(engine::Settings& settings) {
    const app::HostOptions options = missionHostOptions(settings);
    auto host = app::GameHost::create(options);
    if (host) useMissionScenes(host->runtime(), options);
    return host;
}

/// A fresh settings store in `folder` that plays `level`, with every component class registered.
inline std::unique_ptr<engine::platform::SettingsStore> settingsAtLevel(const std::filesystem::path& folder, int level) {
    app::registerAllComponents(engine::Registry::global());
    auto settings = engine::platform::SettingsStore::open(folder / "settings.db");
    settings->setInt(game::core::kLevel, level);
    return settings;
}

/// A game session for a test: a settings store in a folder of its own that plays `level`, and the
/// game's host over it (null when it could not start). The mission scene is not loaded yet.
class MissionSession {
public:
    void open(int level) {
        settings = settingsAtLevel(folder.path(), level);
        host = missionHost(*settings);
    }

    engine::Runtime& rt() { return host->runtime(); }
    /// Runs the frames of `s` seconds at the host's 60 frames a second.
    void seconds(float s) { host->run(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::SceneObject* find(std::string_view path) { return rt().scene().findByName(path); }

    TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
};

} // namespace test
