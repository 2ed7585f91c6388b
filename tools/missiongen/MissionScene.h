#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The whole mission scene (build index 1) for a level table of 36 rows.
Json missionScene(const std::vector<LevelRow>& rows);

} // namespace missiongen
