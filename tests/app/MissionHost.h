#pragma once

#include "app/host/GameHost.h"

#include <filesystem>

namespace test {

/// Host options for the game's own scenes as this build generated them, headless.
inline app::HostOptions missionHostOptions(engine::Settings& settings) {
    app::HostOptions options;
    options.assets = SNIPER_SOURCE_DIR "/assets";
    options.generatedAssets = std::filesystem::path(SNIPER_MISSION_SCENE).parent_path().parent_path();
    options.settings = &settings;
    return options;
}

} // namespace test
