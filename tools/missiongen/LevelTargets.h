#pragma once

#include "engine/core/Random.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

#include <vector>

namespace missiongen {

/// Ground taken by something already built: a circle of `radius` metres around (x, z).
struct Footprint {
    float x = 0, z = 0, radius = 0;
};

/// What the mission asks the player to shoot, in front of the start (+z), clear of `taken`:
/// distance missions put soldiers beyond the objective distance, leader missions the leader
/// "Adam(Clone)" among guards, squad missions the objective's number of soldiers, tanker
/// missions a tanker among a few guards; every level has a couple of crates that break.
/// Soldiers' difficulty (1 to 4) rises every nine levels.
int soldierDifficulty(int level);

/// Each soldier patrols a few waypoints around his post, kept out of his detection range of the
/// start.
Node levelTargets(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random);

} // namespace missiongen
