#pragma once

#include "engine/core/Random.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/SceneJson.h"

#include <vector>

namespace missiongen {

/// A strip of ground kept clear: `halfWidth` metres either side of the segment.
struct Lane {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0, halfWidth = 0;
};

/// Metres from (x, z) to the segment of `lane` (ignoring its width).
float distanceToLane(const Lane& lane, float x, float z);

/// Where scenery may go on a level's play field: on the flat ground, away from the start, off
/// everything already built (`taken`), off the soldiers' patrol routes and off the player's lines
/// of sight from where he shoots (the start and the steps beside it) to every target and
/// waypoint, so scenery never hides or blocks what the mission asks him to shoot.
class PropSpace {
public:
    PropSpace(const LevelRow& row, std::vector<Footprint> taken);

    /// Keeps clear the ground round every target of `targets` (a level's "Targets" object):
    /// soldiers' posts, patrol routes and waypoints, tankers and crates, and the sight lines to
    /// them from each of `shootFrom`.
    void keepTargetsClear(const Json& targets, const std::vector<Footprint>& shootFrom);

    /// True when a piece of `radius` metres fits at (x, z) and stands at least `fromStart` metres
    /// from the start.
    bool fits(float x, float z, float radius, float fromStart) const;
    /// A free spot for a piece of `radius` metres, marked taken; false when none was found in a
    /// few tries (the level is crowded there and gets one piece fewer).
    bool place(engine::Random& random, float radius, float fromStart, float& x, float& z);
    void take(float x, float z, float radius) { m_taken.push_back({x, z, radius}); }

    const std::vector<Lane>& lanes() const { return m_lanes; }

private:
    LevelRow m_row;
    std::vector<Footprint> m_taken;
    std::vector<Lane> m_lanes;
};

} // namespace missiongen
