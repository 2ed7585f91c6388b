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

/// Posts and patrol points keep this far outside a soldier's detection reach of the start,
/// metres, so a player who stays put is found only after a near miss.
inline constexpr float kDetectionMargin = 3.0f;
/// The nearest a soldier of `difficulty` may be posted to the start, metres.
float nearestPost(int difficulty);

/// The row's opposition, in front of the start and clear of `taken` (which holds the start's
/// own clearing, the cover and the buildings on entry, and gains every target placed):
/// - distance missions: `soldiers` targets `near`..`far` away, patrolling no nearer than `near`;
/// - leader missions: the leader "Adam(Clone)" in the far half of the band among `soldiers` guards;
/// - squad missions: the squad of `soldiers`;
/// - tanker missions: `tankers` fuel tankers in the far half of the band and `soldiers` guards.
/// Every soldier and tanker has a straight line of sight past all cover from the start or from
/// a few steps beside it. Then `packets` health packets (one a few metres from the start, the
/// others on the start's side of cover towards the fight) and two crates that break. Soldiers
/// are of the row's difficulty and patrol a few waypoints around their posts. The packets go to
/// `packets`, to lie directly in the level root: taking a packet removes its top-level object
/// under the level root, which must be the packet alone.
Node levelTargets(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random, std::vector<Node>& packets);

/// Where the player may shoot from without walking far: the start and points a few steps to
/// either side of it and ahead.
std::vector<Footprint> firingSpots(const LevelRow& row);
/// True when the straight line from (x0, z0) to (x1, z1) crosses none of `obstacles`.
bool sightClear(float x0, float z0, float x1, float z1, const std::vector<Footprint>& obstacles);

} // namespace missiongen
