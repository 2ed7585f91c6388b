/*
 * Derives a level's ground heights from seeded noise and builds the scene nodes for its flat
 * field, the hills round it and the ridges on the horizon. Heights flow from hash through
 * valueNoise and fbm into terrainHeight, which hillHeights samples for the tiles and drawnHeight
 * samples again on the same grid. The public functions each rebuild the plan from the row and keep
 * no state, so they can be called in any order and the same row gives the same ground.
 */
#include "tools/missiongen/WorldTerrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace missiongen {

namespace {

// Unsigned arithmetic makes overflow wrap and gives negative coordinates a defined value. The
// shifts fold high bits into the low ones, which are the bits unit keeps.
std::uint32_t hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x27d4eb2du ^ static_cast<std::uint32_t>(z) * 0x165667b1u ^ seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

// Uses the low 24 bits, which a float holds exactly, so the result covers 0 to 1 with both ends
// included.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

// Blends the hashed values of the four surrounding lattice corners. Neighbouring cells hash the
// same corners, so the surface is continuous; floor, unlike a plain cast, keeps that true below
// zero.
float valueNoise(float x, float z, std::uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // Eased weights have zero slope at both ends, so no crease shows along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = unit(hash(x0, z0, seed)), b = unit(hash(x0 + 1, z0, seed));
    const float c = unit(hash(x0, z0 + 1, seed)), d = unit(hash(x0 + 1, z0 + 1, seed));
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * tz;
}

// Dividing by the summed amplitudes (1 + 0.5 + 0.25 = 1.75 for three octaves) keeps the result
// within 0 to 1. `octaves` must be at least 1, or this divides zero by zero.
float fbm(float x, float z, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, z, seed + static_cast<std::uint32_t>(o) * 31u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        x *= 2.03f;
        z *= 2.03f;
    }
    return sum / weight;
}

float smoothstep(float edge0, float edge1, float v) {
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Heights go into the scene file rounded to centimetres: plenty for hills, and a third of the
/// text of a float printed in full.
double centimetres(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// (x0, z0) is the tile's low corner, not its centre. `samples` counts points, one more than the
// cells along a side, so it must be at least 2. A colliding tile needs `heights` filled, since
// renderer and collider are given the same list.
Node tile(const std::string& name, float x0, float z0, float side, int samples, const Json& heights, const Look& look,
          bool collides) {
    Node node(name);
    node.at(x0, 0, z0);
    Json fields{{"shape", 5},
                {"terrainColumns", samples},
                {"terrainRows", samples},
                {"cellSize", side / static_cast<float>(samples - 1)},
                {"texture", look.groundPicture},
                {"color", look.groundTint},
                {"isStatic", true}};
    if (!heights.empty()) fields["heights"] = heights;
    node.add("MeshRenderer", std::move(fields));
    if (collides) {
        node.tag("scene").add("TerrainCollider",
                              {{"heights", heights}, {"columns", samples}, {"rows", samples}, {"size", vec(side, 1.0f, side)}});
    }
    return node;
}

// Row by row: z in the outer loop, x in the inner. The last sample lies on the tile's far edge,
// where the next tile's first one falls, so both get the same height.
Json hillHeights(const LevelRow& row, float x0, float z0, float side, int samples) {
    Json heights = Json::array();
    const float step = side / static_cast<float>(samples - 1);
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c)
            heights.push_back(centimetres(terrainHeight(row, x0 + static_cast<float>(c) * step, z0 + static_cast<float>(r) * step)));
    return heights;
}

} // namespace

TerrainPlan terrainPlan(const LevelRow& row) {
    TerrainPlan plan;
    plan.half = row.ground * 0.5f;
    // Four by four field tiles (40 to 100 m on the shipped levels) and one ring of hill tiles four
    // field tiles wide: few objects to load, and a picture sharp enough at the player's feet.
    plan.fieldTiles = kFieldTiles;
    plan.tile = row.ground / static_cast<float>(plan.fieldTiles);
    plan.hillTile = row.ground;
    // terrain and drawnHeight rely on the reach equalling one hill tile; another value would leave
    // gaps or overlaps in the ring. With 160 m of ground, half is 80, a field tile 40, and the
    // ring ends 240 m from the centre.
    plan.hillReach = plan.hillTile;
    return plan;
}

float terrainHeight(const LevelRow& row, float x, float z) {
    const TerrainPlan plan = terrainPlan(row);
    const float dx = std::max(std::abs(x) - plan.half, 0.0f), dz = std::max(std::abs(z) - plan.half, 0.0f);
    // Distance to the nearest point of the square field, so the rise curves round its corners.
    const float beyond = std::hypot(dx, dz);
    if (beyond <= 0.0f) return 0.0f;
    const auto seed = static_cast<std::uint32_t>(row.level) * 7u + 1u;
    // Broad swells with smaller knolls on them, rising from the field's edge over most of the ring.
    const float swell = fbm(x / 110.0f, z / 110.0f, 3, seed);
    const float knolls = fbm(x / 37.0f, z / 37.0f, 2, seed + 100u);
    // Squaring the swell keeps middling values low and lets few places stand tall: 0.5 adds 13.6
    // m, 1 adds 54.4 m.
    const float height = 6.0f + 34.0f * swell * swell * 1.6f + 9.0f * knolls;
    // Full height is reached at 80% of the reach. With 160 m of ground that is 128 m out, and 64 m
    // out gives half.
    return height * smoothstep(0.0f, plan.hillReach * 0.8f, beyond);
}

float drawnHeight(const LevelRow& row, float x, float z) {
    const TerrainPlan plan = terrainPlan(row);
    if (std::abs(x) <= plan.half && std::abs(z) <= plan.half) return 0.0f;
    // Hill tiles start on the field's edge and share one sample spacing.
    const float step = plan.hillTile / static_cast<float>(plan.hillSamples - 1);
    // Must match `outer` in terrain, where the first hill tile starts. For 160 m of ground the
    // origin is -240 and the step 13.33, so x = 100 gives gx = 25.5, halfway between samples 25
    // and 26.
    const float origin = -plan.half - plan.hillReach;
    const float gx = (x - origin) / step, gz = (z - origin) / step;
    const float fx = std::floor(gx), fz = std::floor(gz);
    const float tx = gx - fx, tz = gz - fz;
    const float x0 = origin + fx * step, z0 = origin + fz * step;
    const float a = terrainHeight(row, x0, z0), b = terrainHeight(row, x0 + step, z0);
    const float c = terrainHeight(row, x0, z0 + step), d = terrainHeight(row, x0 + step, z0 + step);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * tz;
}

Node terrain(const LevelRow& row, const Look& look) {
    const TerrainPlan plan = terrainPlan(row);
    Node group("Terrain");
    int count = 0;
    // Two samples and no heights make each field tile a single flat cell, without a collider.
    for (int r = 0; r < plan.fieldTiles; ++r)
        for (int c = 0; c < plan.fieldTiles; ++c)
            group.child(tile(numbered("Field", ++count), -plan.half + static_cast<float>(c) * plan.tile,
                             -plan.half + static_cast<float>(r) * plan.tile, plan.tile, 2, Json(), look, false));

    // The ring of hill tiles, each as large as the whole field: three along the far and near
    // sides, one either side of the field.
    count = 0;
    auto hill = [&](float x0, float z0) {
        group.child(tile(numbered("Hill", ++count), x0, z0, plan.hillTile, plan.hillSamples,
                         hillHeights(row, x0, z0, plan.hillTile, plan.hillSamples), look, true));
    };
    const float outer = -plan.half - plan.hillReach;
    for (int c = 0; c < 3; ++c) {
        const float x0 = outer + static_cast<float>(c) * plan.hillTile;
        hill(x0, outer);
        hill(x0, plan.half);
    }
    hill(outer, -plan.half);
    hill(plan.half, -plan.half);
    return group;
}

Node farRidges(const LevelRow& row, const Look& look, std::string name) {
    const TerrainPlan plan = terrainPlan(row);
    Node group(std::move(name));
    const auto seed = static_cast<std::uint32_t>(row.level) * 13u + 5u;
    constexpr int kColumns = 33;
    struct Ring {
        const char* name;
        float distance, low, high;
    };
    const float edge = plan.half + plan.hillReach;
    const Ring rings[2] = {{"NearRidge", edge + 60.0f, 25.0f, 70.0f}, {"FarRidge", edge + 280.0f, 60.0f, 170.0f}};
    for (int ring = 0; ring < 2; ++ring) {
        const Ring& rg = rings[ring];
        // Haze as thick as the level's fog would make it at that distance, never quite hiding them.
        const float clear = std::exp(-std::pow(look.fogDensity * rg.distance, 2.0f));
        // The mix factor starts at 0.25 in clear air and is capped at 0.75. A density of 0.002 at
        // 300 m leaves `clear` near 0.70 and gives about 0.43.
        const Json tint = mixColour(look.ridge, look.fogTint, std::min(0.25f + 0.6f * (1.0f - clear), 0.75f));
        // Each strip runs 200 m past both corners of its ring, so neighbouring strips cross and
        // leave no opening.
        const float length = 2.0f * rg.distance + 400.0f;
        const float cell = length / static_cast<float>(kColumns - 1);
        for (int side = 0; side < 4; ++side) {
            Json heights = Json::array();
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    // The noise ignores `r`, so a strip's three rows share one profile; the second
                    // coordinate gives each side and ring its own.
                    const float n = fbm(static_cast<float>(c) * 0.35f, static_cast<float>(side * 7 + ring * 50), 3, seed);
                    // `high` is not a ceiling: for the near ring n = 0.5 gives 40.75 m, but n = 1
                    // gives 88 m.
                    const float peak = rg.low + (rg.high - rg.low) * n * n * 1.4f;
                    heights.push_back(centimetres(r == 0 ? 0.0f : r == 1 ? peak : peak * 0.6f));
                }
            const float yaw = 90.0f * static_cast<float>(side);
            const float rad = yaw / 57.2957795f;
            // The strip's near edge runs along the ring, its middle straight out from the centre.
            const float ax = -length * 0.5f, az = rg.distance;
            // Turns the strip's starting corner about the centre by the same yaw the node gets;
            // the two must agree. With distance 300 and length 1000, side 0 starts at (-500, 300)
            // and side 1 at (300, 500).
            const float px = ax * std::cos(rad) + az * std::sin(rad), pz = -ax * std::sin(rad) + az * std::cos(rad);
            group.child(Node(std::string(rg.name) + std::to_string(side + 1))
                            .at(px, -2.0f, pz)
                            .rotated(0, yaw, 0)
                            .add("MeshRenderer", {{"shape", 5},
                                                  {"terrainColumns", kColumns},
                                                  {"terrainRows", 3},
                                                  {"cellSize", cell},
                                                  {"heights", heights},
                                                  {"color", tint},
                                                  {"unlit", true},
                                                  {"isStatic", true}}));
        }
    }
    return group;
}

} // namespace missiongen
