#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"
#include "tools/missiongen/WorldLook.h"

namespace missiongen {

inline constexpr int kFieldTiles = 4;

/// How a level's ground is cut into tiles. The play field (the row's square ground) is flat at
/// y = 0 and laid with `fieldTiles` x `fieldTiles` tiles of `tile` metres, each showing the whole
/// ground picture once, so the picture repeats every tile. Around it a ring `hillReach` metres
/// wide of tiles as large as the field rises into hills.
struct TerrainPlan {
    float half = 0;
    float tile = 0;
    int fieldTiles = 0;
    float hillTile = 0;
    float hillReach = 0;
    /// Samples along each side of a hill tile: three to a field tile.
    int hillSamples = 3 * kFieldTiles + 1;
};

TerrainPlan terrainPlan(const LevelRow& row);

/// The ground's height in metres at (x, z): exactly 0 on the play field, rising smoothly into
/// rolling hills beyond its edge. The same for every caller, so hill tiles meet without cracks
/// and props sit on what is drawn.
float terrainHeight(const LevelRow& row, float x, float z);

/// The height the drawn hill tiles show at (x, z): terrainHeight at the tile samples, straight
/// lines between them.
float drawnHeight(const LevelRow& row, float x, float z);

/// "Terrain": the field tiles (drawn only; the level's "Ground" box carries them) and the hill
/// tiles, each with a terrain collider that stops bullets (tag "scene").
Node terrain(const LevelRow& row, const Look& look);

/// Mountain ridges far beyond the hills, drawn unlit in the colour of distant haze so they read
/// through any fog: a near ring and a taller, paler far ring.
Node farRidges(const LevelRow& row, const Look& look, std::string name);

} // namespace missiongen
