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
};

/// The table read, or the problems that stopped it (each names the file, the row and the field).
struct LevelTable {
    std::vector<LevelRow> rows;
    std::vector<std::string> errors;
};

/// Reads a level table: '#' starts a comment, the first other line names the columns, then one
/// line per level, columns separated by blanks or tabs. Every level 1..36 must appear once, in
/// order, and every value must be in range.
LevelTable readLevelTable(const std::filesystem::path& file);
LevelTable parseLevelTable(const std::string& text, const std::string& fileName);

} // namespace missiongen
