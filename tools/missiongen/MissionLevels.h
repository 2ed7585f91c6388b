#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The root of one level (id "level<N>", inactive): its "StartPoint", ground, cover, buildings,
/// its own sky and fog, and the roof gate pair when the row asks for one.
Node levelRoot(const LevelRow& row);

/// Far scenery for level `row.level` (id "backdrop<N>", inactive), switched on with its level.
Node backdrop(const LevelRow& row);

} // namespace missiongen
