#pragma once

#include "tools/missiongen/SceneJson.h"

#include <filesystem>
#include <string_view>

namespace missiongen {

/// Writes a generated scene to `out` for the game to read: every float as the shortest decimal
/// that reads back as the same float (the game reads every number as a float; 0.3, not
/// 0.30000001192092896, which makes the file a third the size), indented by `indent` spaces or
/// on one line when it is negative. The file is written beside the target and renamed over it,
/// so a failed run never leaves half a scene. Returns false after printing one line that starts
/// with `tool` and names the file.
bool writeSceneFile(Json scene, const std::filesystem::path& out, std::string_view tool, int indent);

} // namespace missiongen
