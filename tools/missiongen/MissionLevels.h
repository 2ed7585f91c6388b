#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// Levels 1..kLevelsWithBackdrop have their far scenery in a backdrop object of their own,
/// which the mission switches on with the level; later levels carry it in their root.
inline constexpr int kLevelsWithBackdrop = 32;

/// The root of one level (id "level<N>", inactive): its "StartPoint", its own sky and fog, the
/// ground's collider ("Ground") and the "Terrain" tiles that draw the field and the hills round
/// it, cover, dressed houses, the roof gate pair when the row asks for one, "Targets", and the
/// "Scenery" (trees, rocks, barrels, sandbag walls, street furniture) kept off the targets.
Node levelRoot(const LevelRow& row);

/// Far mountain ridges for level `row.level` (id "backdrop<N>", inactive), switched on with its
/// level.
Node backdrop(const LevelRow& row);

} // namespace missiongen
