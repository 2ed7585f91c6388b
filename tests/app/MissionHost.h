#pragma once

#include "app/host/GameHost.h"

#include <filesystem>
#include <memory>

namespace test {

/// Host options for the game's own scenes as this build generated them, headless.
inline app::HostOptions missionHostOptions(engine::Settings& settings) {
    app::HostOptions options;
    options.assets = SNIPER_SOURCE_DIR "/assets";
    options.generatedAssets = std::filesystem::path(SNIPER_MISSION_SCENE).parent_path().parent_path();
    options.settings = &settings;
    return options;
}

/// The game's host with those options and the game's scenes; null when it could not start.
inline std::unique_ptr<app::GameHost> missionHost(engine::Settings& settings) {
    const app::HostOptions options = missionHostOptions(settings);
    auto host = app::GameHost::create(options);
    if (host) app::useGameScenes(host->runtime(), options);
    return host;
}

} // namespace test
