#pragma once

// What the benchmarks over the generated mission scene share: a scratch folder, and the tests'
// settings store at a level and host (test::settingsAtLevel, test::missionHost).

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/app/MissionHost.h"

#include <filesystem>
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

/// The scene's template named `name`, or null.
inline const engine::SceneObject* templateNamed(const engine::Scene& scene, std::string_view name) {
    for (const engine::SceneObject* t : scene.templates())
        if (t->name() == name) return t;
    return nullptr;
}

} // namespace bench
