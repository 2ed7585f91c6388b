#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace missiongen {

/// The look of a level's ground, cover and sky.
enum class Palette { Grass, Desert, Snow, Urban, Dusk };

/// One row of the level table: what the generator builds for one mission.
struct LevelRow {
    int level = 0;
    /// Side of the square ground, metres.
    float ground = 0;
    /// Crates and walls scattered for cover.
    int cover = 0;
    /// Plain buildings.
    int buildings = 0;
    /// A building with a roof gate pair (ground to roof and back).
    bool gate = false;
    /// Where the player starts, metres from the ground's centre. He faces +z: the player rig turns
    /// its head relative to its root's starting rotation, so a turned start would turn him twice.
    float startX = 0, startZ = 0;
    Palette palette = Palette::Grass;
    /// What the player faces: soldiers' difficulty 1..4 (hit points, aiming time, detection reach).
    int difficulty = 1;
    /// Soldiers placed: distance missions the targets beyond the objective distance, leader
    /// missions the guards besides the leader, squad missions the squad, tanker missions the guards.
    int soldiers = 0;
    /// The band of target distances from the start, metres: posts stand `near`..`far` away.
    float near = 0, far = 0;
    /// Fuel tankers to blow up (tanker missions only).
    int tankers = 0;
    /// Degrees either side of the start's view the targets stand in (5..90). Big squads need a
    /// wide arc: a bullet alerts every soldier it passes within a few metres of, before its target
    /// and beyond it, so the fewer share a bearing, the more shots alert nobody.
    float spread = 35;
    /// Health packets lying in the level: one a few metres from the start, the rest by cover
    /// on the way to the fight.
    int packets = 0;
    /// Squad missions only: soldiers' spawn points in the band (besides the placed `soldiers`),
    /// each sending `wave` soldiers, one every `every` seconds (the k-th spawn point, counting
    /// from 0, waits every x (1 + k / 2) seconds between two), so the squad arrives over the
    /// mission.
    int waves = 0;
    int wave = 0;
    float every = 3;
    /// Pairs of explosive barrels: one by each spawn point first, then beside the placed
    /// soldiers' posts (and in tanker missions beside the guards).
    int barrels = 0;
};

/// Metres from the level's start to the far edge of the ground where targets may stand, straight
/// ahead (+z): the ground's half side less a strip kept free at the edge.
float aheadToEdge(const LevelRow& row);
/// Targets keep this far inside the ground's edge, metres.
inline constexpr float kTargetEdgeMargin = 3.0f;

/// The table read, or the problems that stopped it (each names the file, the row and the field).
struct LevelTable {
    std::vector<LevelRow> rows;
    std::vector<std::string> errors;
};

/// Reads a level table: '#' starts a comment, the first other line names the columns, then one
/// line per level, columns separated by blanks or tabs. Every level 1..36 must appear once, in
/// order, every value must be in range, and each row must make its mission winnable and agree
/// with itself (a squad at least the objective's size, a distance band beyond the distance to
/// beat and on the ground, tankers exactly in tanker missions).
LevelTable readLevelTable(const std::filesystem::path& file);
LevelTable parseLevelTable(const std::string& text, const std::string& fileName);

} // namespace missiongen
