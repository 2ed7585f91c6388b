#pragma once

#include "engine/core/Random.h"
#include "tools/missiongen/SceneJson.h"
#include "tools/missiongen/WorldLook.h"

#include <string>

/// The level's scenery pieces, each a few low-poly static parts with a silhouette of its own.
/// Every piece's root stands at (x, y, z) on the ground; the parts that should stop a bullet
/// carry a collider and the tag "scene" on layer 0, like the rest of the level's geometry.
namespace missiongen {

/// Ground a piece needs clear around it, metres.
float treeRadius(TreeKind kind);
inline constexpr float kRockRadius = 1.8f;
inline constexpr float kBarrelRadius = 0.8f;
inline constexpr float kSandbagRadius = 1.5f;
inline constexpr float kLampRadius = 0.6f;
inline constexpr float kFenceRadius = 3.0f;

/// A tree of `kind`, its size and tint varied by `random`. The trunk is the root and stops
/// bullets; crowns and fronds do not. A `simple` tree has fewer parts, for woods seen from afar.
Node tree(TreeKind kind, const Look& look, engine::Random& random, const std::string& name, float x, float y, float z,
          bool simple = false);
/// A boulder with a smaller stone beside it.
Node rock(const Look& look, engine::Random& random, const std::string& name, float x, float y, float z);
/// A steel drum with two rims; `lying` tips it on its side.
Node barrel(engine::Random& random, const std::string& name, float x, float z, float yaw, bool lying);
/// A low wall of sandbags, three courses narrowing to the top, one box collider for the whole wall.
Node sandbags(const std::string& name, float x, float z, float yaw);
/// A street lamp: pole, arm and a lamp that glows (unlit).
Node lampPost(const std::string& name, float x, float z, float yaw);
/// Three posts and two rails; a bullet goes through it.
Node fence(const Look& look, const std::string& name, float x, float z, float yaw);

/// What a house is dressed with around walls of `w` x `h` x `d` metres (its front faces -z).
struct HouseStyle {
    bool pitchedRoof = false;
    /// A door in the middle of the front; the roof gate house has its own.
    bool door = true;
    Json walls, roof;
};

/// Adds to `house` (its root at ground level, walls centred above it): the roof (a pitched
/// roof with gable ends, or a flat roof with a parapet), the door and rows of windows on every
/// side, one row per storey.
void dressHouse(Node& house, float w, float h, float d, const HouseStyle& style);

/// `v` to the nearest multiple of `step` (a power of two), which the scene file writes in a
/// few digits instead of a float's seventeen: the world has thousands of parts.
float snap(float v, float step = 1.0f / 64.0f);
inline float snapAngle(float degrees) { return snap(degrees, 0.125f); }
/// Each number of `numbers` (a colour) snapped to 1/256.
Json snapped(const Json& numbers);

/// A static drawn part: shape, centre and size in metres, tint; `segments` 0 keeps the default.
Node part(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint,
          int segments = 0);
/// `node` made to stop bullets with a box of `w` x `h` x `d` metres around `center`.
Node& solidBox(Node& node, float w, float h, float d, float cx = 0, float cy = 0, float cz = 0);

} // namespace missiongen
