#pragma once

// What the benchmarks over the generated mission scene share: a scratch folder and a settings store
// that plays a level; the host comes from the tests' test::missionHost.

#include "app/host/GameHost.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SettingsKeys.h"
#include "tests/app/MissionHost.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace bench {

/// A folder of this process under the system's temporary folder, created; the caller removes it.
inline std::filesystem::path scratchFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("sniper-" + name + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

/// A fresh store in `folder` that plays `level`; every component class registered.
inline std::unique_ptr<engine::platform::SettingsStore> settingsAtLevel(const std::filesystem::path& folder, int level) {
    app::registerAllComponents(engine::Registry::global());
    auto settings = engine::platform::SettingsStore::open(folder / "settings.db");
    settings->setInt(game::core::kLevel, level);
    return settings;
}

/// The scene's template named `name`, or null.
inline const engine::SceneObject* templateNamed(const engine::Scene& scene, std::string_view name) {
    for (const engine::SceneObject* t : scene.templates())
        if (t->name() == name) return t;
    return nullptr;
}

} // namespace bench
