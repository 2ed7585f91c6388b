/*
 * Turns a level's palette into the colours, fog, ground picture and tree kinds it is drawn with,
 * and does the small colour sums other scenery needs. lookOf fills a fresh Look on each call and
 * returns it by value, so nothing is shared between levels. The ridge and fog colours are kept as
 * plain float triples, the form mixColour takes, while shaded works on finished Json colours.
 */
#include "tools/missiongen/WorldLook.h"

#include <algorithm>

namespace missiongen {

// Only the upper end is limited: a channel of 0.9 with f at 1.2 comes to 1.08 and is cut to 1. The
// tint needs at least three entries; a fourth passes through unscaled, and a tint without one gets
// alpha 1.
Json shaded(const Json& tint, float f) {
    auto channel = [&](std::size_t i) { return std::min(1.0f, tint[i].get<float>() * f); };
    return colour(channel(0), channel(1), channel(2), tint.size() > 3 ? tint[3].get<float>() : 1.0f);
}

// t is not clamped, so a value outside 0 to 1 runs past a or b. With the Desert ridge red of 0.62,
// its fog red of 0.9 and t at 0.5, the result is 0.62 + 0.28 * 0.5 = 0.76.
Json mixColour(const float a[3], const float b[3], float t) {
    return colour(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t);
}

// flatRoofs and urban stay false unless a case sets them. The Json colours have no such default,
// so a new palette must fill in each one.
Look lookOf(Palette palette) {
    Look look;
    auto ridge = [&](float r, float g, float b) {
        look.ridge[0] = r;
        look.ridge[1] = g;
        look.ridge[2] = b;
    };
    auto horizon = [&](float r, float g, float b) { look.skyHorizon = colour(r, g, b); };
    // Stores the same three numbers in both forms, so the scene's fog and the tint for far ridges
    // cannot drift apart.
    auto fog = [&](float r, float g, float b) {
        look.fogTint[0] = r;
        look.fogTint[1] = g;
        look.fogTint[2] = b;
        look.fog = colour(r, g, b);
    };
    switch (palette) {
    case Palette::Desert:
        look.cover = colour(0.55f, 0.42f, 0.28f);
        look.building = colour(0.82f, 0.74f, 0.6f);
        look.roof = colour(0.6f, 0.5f, 0.38f);
        look.skyTop = colour(0.35f, 0.55f, 0.85f);
        horizon(0.9f, 0.85f, 0.72f);
        fog(0.9f, 0.84f, 0.7f);
        look.fogDensity = 0.004f;
        look.groundPicture = "generated/textures/ground_sand";
        look.groundTint = colour(1.0f, 0.97f, 0.92f);
        look.flatRoofs = true;
        look.trees = TreeKind::Palm;
        look.otherTrees = TreeKind::Dry;
        look.trunk = colour(0.48f, 0.38f, 0.26f);
        look.foliage = colour(0.3f, 0.42f, 0.16f);
        look.foliageLight = colour(0.42f, 0.5f, 0.2f);
        look.rock = colour(0.62f, 0.48f, 0.34f);
        ridge(0.62f, 0.47f, 0.36f);
        break;
    case Palette::Snow:
        look.cover = colour(0.4f, 0.42f, 0.45f);
        look.building = colour(0.6f, 0.62f, 0.66f);
        look.roof = colour(0.35f, 0.36f, 0.4f);
        look.skyTop = colour(0.55f, 0.62f, 0.72f);
        horizon(0.85f, 0.88f, 0.92f);
        fog(0.85f, 0.88f, 0.92f);
        look.fogDensity = 0.008f;
        look.groundPicture = "generated/textures/ground_snow";
        look.groundTint = colour(1, 1, 1);
        look.trees = TreeKind::Pine;
        look.otherTrees = TreeKind::Pine;
        look.trunk = colour(0.3f, 0.22f, 0.16f);
        look.foliage = colour(0.1f, 0.22f, 0.15f);
        // Pine tiers take only 35% of this pale tint: red goes from 0.1 to 0.1 + 0.68 * 0.35 =
        // 0.338.
        look.foliageLight = colour(0.78f, 0.82f, 0.86f);
        look.rock = colour(0.42f, 0.43f, 0.46f);
        ridge(0.55f, 0.6f, 0.7f);
        break;
    case Palette::Urban:
        look.cover = colour(0.5f, 0.45f, 0.35f);
        look.building = colour(0.62f, 0.6f, 0.56f);
        look.roof = colour(0.3f, 0.28f, 0.26f);
        look.skyTop = colour(0.4f, 0.5f, 0.62f);
        horizon(0.72f, 0.74f, 0.76f);
        fog(0.7f, 0.72f, 0.74f);
        look.fogDensity = 0.006f;
        look.groundPicture = "generated/textures/ground_asphalt";
        look.groundTint = colour(1, 1, 1);
        look.flatRoofs = true;
        look.trees = TreeKind::Leafy;
        look.otherTrees = TreeKind::Dry;
        look.trunk = colour(0.3f, 0.24f, 0.18f);
        look.foliage = colour(0.22f, 0.34f, 0.16f);
        look.foliageLight = colour(0.3f, 0.42f, 0.2f);
        look.rock = colour(0.45f, 0.44f, 0.42f);
        look.urban = true;
        ridge(0.42f, 0.45f, 0.5f);
        break;
    case Palette::Dusk:
        look.cover = colour(0.3f, 0.22f, 0.15f);
        look.building = colour(0.45f, 0.38f, 0.33f);
        look.roof = colour(0.25f, 0.2f, 0.18f);
        look.skyTop = colour(0.2f, 0.18f, 0.35f);
        horizon(0.85f, 0.5f, 0.3f);
        fog(0.6f, 0.4f, 0.3f);
        look.fogDensity = 0.007f;
        look.groundPicture = "generated/textures/ground_earth";
        look.groundTint = colour(0.9f, 0.85f, 0.82f);
        look.trees = TreeKind::Autumn;
        look.otherTrees = TreeKind::Dry;
        look.trunk = colour(0.22f, 0.16f, 0.12f);
        look.foliage = colour(0.5f, 0.28f, 0.1f);
        look.foliageLight = colour(0.62f, 0.42f, 0.14f);
        look.rock = colour(0.32f, 0.27f, 0.24f);
        ridge(0.25f, 0.16f, 0.22f);
        break;
    // Sharing the body with default means a value outside the enumerators still yields a complete
    // Look.
    case Palette::Grass:
    default:
        look.cover = colour(0.45f, 0.33f, 0.2f);
        look.building = colour(0.7f, 0.68f, 0.62f);
        look.roof = colour(0.45f, 0.25f, 0.2f);
        look.skyTop = colour(0.32f, 0.52f, 0.82f);
        horizon(0.75f, 0.82f, 0.9f);
        fog(0.72f, 0.8f, 0.86f);
        look.fogDensity = 0.003f;
        look.groundPicture = "generated/textures/ground_grass";
        look.groundTint = colour(1, 1, 1);
        look.trees = TreeKind::Leafy;
        look.otherTrees = TreeKind::Leafy;
        look.trunk = colour(0.36f, 0.26f, 0.17f);
        look.foliage = colour(0.18f, 0.36f, 0.13f);
        look.foliageLight = colour(0.3f, 0.48f, 0.18f);
        look.rock = colour(0.5f, 0.5f, 0.48f);
        ridge(0.28f, 0.4f, 0.3f);
        break;
    }
    return look;
}

} // namespace missiongen
