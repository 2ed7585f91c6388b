#pragma once

#include "tools/missiongen/SceneJson.h"

#include <string>
#include <vector>

/// Squads that arrive over the mission: soldiers' spawn points, each sending its wave of
/// soldiers one after another to patrol the waypoints round it.
namespace missiongen {

/// Half the side of the square a spawn point puts its soldiers in, metres, and how far from it
/// its waypoints lie at most.
inline constexpr float kSpawnHalfBox = 2.5f;
inline constexpr float kWaveReach = 3.5f;

/// One spawn point of a squad.
struct WaveSpawn {
    std::string id;
    std::string name;
    float x = 0, z = 0;
    int difficulty = 1;
    /// Soldiers it sends, all alive at once at most.
    int soldiers = 1;
    /// Seconds between two of them (and before the first).
    float every = 3.0f;
    /// Waypoints, world metres on the ground.
    std::vector<std::pair<float, float>> waypoints;
};

/// An `EnemySpawner` 2 m above (x, z) that spawns regardless of where the player is, copying
/// the difficulty's soldier template ("Soldier1".."Soldier4") into its box; its children are the
/// waypoints (in its own scaled frame, so they land where `waypoints` says).
Node spawnPoint(const WaveSpawn& spawn);

} // namespace missiongen
