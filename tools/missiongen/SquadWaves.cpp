#include "tools/missiongen/SquadWaves.h"

namespace missiongen {

namespace {

/// The spawner stands this high: its ray down to the ground starts there.
constexpr float kAboveGround = 2.0f;

} // namespace

Node spawnPoint(const WaveSpawn& spawn) {
    // Its scale is its data: x and z the size of the box (the x scale would also be the wake-up
    // distance, which this spawner does not use).
    const float side = kSpawnHalfBox * 2.0f;
    Node node(spawn.name);
    node.id(spawn.id)
        .at(spawn.x, kAboveGround, spawn.z)
        .add("EnemySpawner",
             {{"Objectman", Json::array({objectRef("soldierTemplate" + std::to_string(spawn.difficulty))})},
              {"TimeSpawn", spawn.every},
              {"MaxObject", spawn.soldiers},
              {"finishObj", spawn.soldiers},
              {"PlayerEnter", false}});
    node.scaled(side, 1.0f, side);
    for (std::size_t i = 0; i < spawn.waypoints.size(); ++i) {
        const auto [x, z] = spawn.waypoints[i];
        node.child(
            Node("Waypoint" + std::to_string(i + 1)).at((x - spawn.x) / side, -kAboveGround, (z - spawn.z) / side));
    }
    return node;
}

} // namespace missiongen
