#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The levels of a scene that get their content; the others are bare roots.
struct LevelRange {
    int first = 1;
    int last = 36;
    bool holds(int level) const { return level >= first && level <= last; }
};

/// The whole mission scene (build index 1) for a level table of 36 rows. Levels outside `full`
/// keep only what lets the scene load (their root, start point and backdrop, all empty), for
/// tests that play a few levels and need not build the rest.
Json missionScene(const std::vector<LevelRow>& rows, LevelRange full = {});

} // namespace missiongen
