#pragma once

#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/SceneJson.h"

#include <string>

namespace missiongen {

/// The kind of tree a palette grows.
enum class TreeKind { Leafy, Autumn, Pine, Palm, Dry };

/// Everything a palette decides about how a level looks: ground picture, cover, houses, sky,
/// fog, trees, rocks and the far hills.
struct Look {
    Json cover, building, roof, skyTop, skyHorizon, fog;
    float fogDensity = 0;
    /// Ground picture under generated/textures, and the tint it is drawn with.
    std::string groundPicture;
    Json groundTint;
    /// Flat roofs with a parapet (dry and built-up places) or pitched roofs.
    bool flatRoofs = false;
    TreeKind trees = TreeKind::Leafy;
    /// Second kind mixed in now and then (dry trees among the autumn ones, say).
    TreeKind otherTrees = TreeKind::Leafy;
    Json trunk, foliage, foliageLight, rock;
    /// The far ridges' colour before the haze of distance is mixed in.
    float ridge[3] = {0, 0, 0};
    /// The fog's colour, which distance mixes into the far ridges.
    float fogTint[3] = {0, 0, 0};
    bool urban = false;
};

Look lookOf(Palette palette);

/// `tint` with each colour channel scaled by `f` (kept at most 1; alpha kept).
Json shaded(const Json& tint, float f);

/// `t` of the way from `a` to `b` (0..1), as a colour.
Json mixColour(const float a[3], const float b[3], float t);

} // namespace missiongen
