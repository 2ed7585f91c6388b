// The world around the targets: scenery never stands on the start, on a target, on a patrol
// route or in the line of fire; the play field stays flat and the hills meet without cracks.
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/MissionLevels.h"
#include "tools/missiongen/PropScatter.h"
#include "tools/missiongen/WorldTerrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using missiongen::Json;
using missiongen::LevelRow;

// Problems in the table are reported with EXPECT because gtest's ASSERT macros need a function
// returning void. The rows that were read are returned even so, and the calling test goes on with
// them.
std::vector<LevelRow> shippedRows() {
    const auto table = missiongen::readLevelTable(SNIPER_LEVEL_TABLE);
    EXPECT_TRUE(table.errors.empty()) << (table.errors.empty() ? "" : table.errors.front());
    return table.rows;
}

struct BuiltLevel {
    LevelRow row;
    Json json;
};

/// Every shipped level built once for all the tests here: building 36 levels is the slow part.
const std::vector<BuiltLevel>& shippedLevels() {
    // The lambda runs on the first call and its result lives until the process ends. That keeps
    // the pointers valid which childNamed(), component() and fieldPieces() hand out into these
    // Json trees. Each row stays beside its built level so a test can compare the output with the
    // input it came from.
    static const std::vector<BuiltLevel> levels = [] {
        std::vector<BuiltLevel> out;
        for (const LevelRow& row : shippedRows()) out.push_back({row, missiongen::levelRoot(row).json()});
        return out;
    }();
    return levels;
}

// Returns a pointer into `node`, so the caller must keep that tree alive and unchanged while using
// it. The first match wins. A node without children and a name that is not found both give null.
const Json* childNamed(const Json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const Json& c : node["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// Follows the same rules as childNamed(), but searches the node's own components by their type. It
// does not descend into children.
const Json* component(const Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: the sizes are unsigned, so subtracting a longer tail would
    // wrap round to a huge offset and compare() would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Point {
    float x, z;
};

/// What the player must be able to reach with a shot: every target, and every waypoint of every
/// patrol with the routes between them.
struct Mission {
    std::vector<Point> targets, waypoints;
    std::vector<missiongen::Lane> routes;
};

Mission missionOf(const Json& level) {
    Mission m;
    const Json* targets = childNamed(level, "Targets");
    // A level without targets gives an empty mission, and then the distance checks that loop over
    // it have nothing to test.
    if (!targets) return m;
    for (const Json& t : (*targets)["children"]) {
        // The name decides how a child is read: one ending in "Patrol" is a list of waypoints, and
        // anything else is a target standing at its own position.
        if (endsWith(t["name"], "Patrol")) {
            const Json& points = t["children"];
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Json& a = points[i]["position"];
                // The remainder closes the loop. With three waypoints, i = 2 pairs the third with
                // the first, so the walk back is a route too. A single waypoint pairs with itself
                // and gives a lane of no length.
                const Json& b = points[(i + 1) % points.size()]["position"];
                // Positions are stored as x, y, z. Indices 0 and 2 keep the ground plane and drop
                // the height.
                m.waypoints.push_back({a[0], a[2]});
                m.routes.push_back({a[0], a[2], b[0], b[2], 0});
            }
        } else {
            m.targets.push_back({t["position"][0], t["position"][2]});
        }
    }
    return m;
}

/// Roots of the field's scenery pieces (not the wood on the hills).
std::vector<const Json*> fieldPieces(const Json& level) {
    std::vector<const Json*> out;
    const Json* scenery = childNamed(level, "Scenery");
    if (!scenery) return out;
    for (const Json& group : (*scenery)["children"]) {
        // The wood stands beyond the field's edge, so its trees would fail the check that pieces
        // lie on the field. They have their own test, HillTreesStandOnTheDrawnSlope.
        if (group["name"] == "HillTrees" || !group.contains("children")) continue;
        // The pointers refer into `level`, which must outlive the returned list.
        for (const Json& piece : group["children"]) out.push_back(&piece);
    }
    return out;
}

TEST(WorldScenery, KeepsClearOfTheStartTargetsRoutesAndLinesOfFire) {
    for (const auto& [row, level] : shippedLevels()) {
        const Mission mission = missionOf(level);
        const auto pieces = fieldPieces(level);
        const auto spots = missiongen::firingSpots(row);
        // Without this check a level with no scenery would pass, since the loop below would never
        // run.
        ASSERT_FALSE(pieces.empty()) << "level " << row.level << " has no scenery";
        for (const Json* piece : pieces) {
            const std::string name = (*piece)["name"];
            const float x = (*piece)["position"][0], z = (*piece)["position"][2];
            const std::string where = "level " + std::to_string(row.level) + ": " + name;
            // The limit keeps a margin of 3 inside the edge: a field of 200 allows x from -97 to
            // 97. Like the distances below, it is measured to the piece's position and not to its
            // outline.
            EXPECT_LE(std::abs(x), row.ground * 0.5f - 3.0f) << where << " off the field";
            EXPECT_LE(std::abs(z), row.ground * 0.5f - 3.0f) << where << " off the field";
            EXPECT_GE(std::hypot(x - row.startX, z - row.startZ), 12.0f) << where << " crowds the start";
            for (const Point& t : mission.targets) EXPECT_GE(std::hypot(x - t.x, z - t.z), 2.0f) << where << " stands on a target";
            // Every firing spot is paired with every target and every waypoint, because a piece
            // that leaves the view open from one spot can still block it from another.
            for (const missiongen::Footprint& spot : spots) {
                for (const Point& t : mission.targets)
                    EXPECT_GE(missiongen::distanceToLane({spot.x, spot.z, t.x, t.z, 0}, x, z), 1.5f)
                        << where << " stands in the line of fire to a target at " << t.x << ", " << t.z;
                for (const Point& w : mission.waypoints)
                    EXPECT_GE(missiongen::distanceToLane({spot.x, spot.z, w.x, w.z, 0}, x, z), 1.5f)
                        << where << " stands in the line of fire to a waypoint";
            }
            for (const missiongen::Lane& route : mission.routes)
                EXPECT_GE(missiongen::distanceToLane(route, x, z), 1.5f) << where << " blocks a patrol route";
        }
    }
}

TEST(PropSpace, RefusesEveryPlaceThatWouldHideOrBlockATarget) {
    LevelRow row;
    row.level = 1;
    row.ground = 200;
    row.startX = 0;
    row.startZ = -80;
    // A soldier at (0, 0) patrolling to (20, 0) and (20, 20), and a tanker at (-40, 20).
    const Json targets = Json::parse(R"({"name": "Targets", "children": [
        {"name": "Soldier01", "position": [0, 0, 0]},
        {"name": "L1soldier1Patrol", "children": [
            {"name": "Waypoint1", "position": [0, 0, 0]},
            {"name": "Waypoint2", "position": [20, 0, 0]},
            {"name": "Waypoint3", "position": [20, 0, 20]}]},
        {"name": "Tanker", "position": [-40, 0, 20]}]})");
    // The footprint stands for something already built at (60, 60) with radius 5. The case at (60,
    // 62) lies 2 from its centre and so must be refused.
    missiongen::PropSpace space(row, {{60, 60, 5}});
    // The shooter gets two spots, (0, -80) and (10, -80), so the lines of fire fan out from both.
    space.keepTargetsClear(targets, {{row.startX, row.startZ, 0}, {row.startX + 10, row.startZ, 0}});
    struct Case {
        float x, z;
        bool fits;
        const char* why;
    };
    // Most refused points are midpoints of a line. (0, -40) is halfway from the start to the
    // soldier, (10, -40) halfway to the waypoint at (20, 0), and (-20, -30) halfway to the tanker.
    // (5, -40) is halfway from the second spot to the soldier, so it fails only if that spot
    // counts. (10, 10) lies on the leg from the last waypoint back to the first. If you move a
    // target or a spot, work these out again.
    const std::vector<Case> cases{
        {50, -20, true, "open ground"},
        {0, -40, false, "on the line of fire to the soldier"},
        {10, -40, false, "on the line of fire to a waypoint he walks to"},
        {20, 10, false, "on his patrol route between two waypoints"},
        {10, 10, false, "on the route back to his post"},
        {-40, 20, false, "on the tanker"},
        {-20, -30, false, "on the line of fire to the tanker"},
        {60, 62, false, "on something already built"},
        {3, -75, false, "at the start"},
        {98, 0, false, "past the field's edge"},
        {5, -40, false, "on the line of fire to the soldier from a step beside the start"},
        {-60, -60, true, "behind the start's shoulder, clear of every line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(space.fits(c.x, c.z, 1.0f, 12.0f), c.fits) << c.x << ", " << c.z << ": " << c.why;
}

TEST(WorldScenery, StaysOffTheHouses) {
    for (const auto& [row, level] : shippedLevels()) {
        const Json* buildings = childNamed(level, "Buildings");
        // This has to be an ASSERT, since the pointer is dereferenced in the loop below.
        ASSERT_NE(buildings, nullptr);
        for (const Json* piece : fieldPieces(level)) {
            const float x = (*piece)["position"][0], z = (*piece)["position"][2];
            for (const Json& house : (*buildings)["children"]) {
                const Json* walls = childNamed(house, "Walls");
                ASSERT_NE(walls, nullptr);
                const Json& size = (*component(*walls, "MeshRenderer"))["fields"]["size"];
                // Half the diagonal of the walls is the radius of a circle through their corners,
                // so the check holds however the house is turned. Walls of 8 by 6 give a reach of
                // 5.
                const float reach = std::hypot(size[0].get<float>(), size[2].get<float>()) * 0.5f;
                EXPECT_GE(std::hypot(x - house["position"][0].get<float>(), z - house["position"][2].get<float>()), reach)
                    << "level " << row.level << ": " << (*piece)["name"] << " inside " << house["name"];
            }
        }
    }
}

/// Every part of the level's static world: drawn parts merge, solid parts stop bullets.
void checkStaticWorld(const Json& node, const std::string& path, int level) {
    // The path grows with each level of nesting, so a failure deep in the tree names the whole way
    // down to the part.
    const std::string here = path + "/" + node["name"].get<std::string>();
    if (const Json* renderer = component(node, "MeshRenderer")) {
        EXPECT_TRUE((*renderer)["fields"].value("isStatic", false)) << "level " << level << ": " << here << " is not static";
    }
    // A node without any of these colliders may have any tag or layer, as nothing here would stop
    // a bullet.
    for (const char* collider : {"BoxCollider", "CapsuleCollider", "SphereCollider", "TerrainCollider"}) {
        if (const Json* c = component(node, collider)) {
            EXPECT_EQ(node.value("tag", ""), "scene") << "level " << level << ": " << here << " would not stop a bullet";
            // The defaults differ on purpose in effect: a missing tag reads as empty and fails
            // above, while a missing layer reads as 0 and passes.
            EXPECT_EQ(node.value("layer", 0), 0) << "level " << level << ": " << here;
            // The fields must be looked up with contains() first, because indexing a const Json by
            // a key it lacks is undefined. A collider with no fields, or with no isTrigger among
            // them, counts as solid.
            EXPECT_FALSE(c->contains("fields") && (*c)["fields"].value("isTrigger", false)) << here;
        }
    }
    if (node.contains("children"))
        for (const Json& c : node["children"]) checkStaticWorld(c, here, level);
}

TEST(WorldScenery, IsStaticAndSolidWhereABulletShouldStop) {
    for (const auto& [row, level] : shippedLevels()) {
        for (const char* group : {"Terrain", "Scenery", "Cover"}) {
            const Json* node = childNamed(level, group);
            ASSERT_NE(node, nullptr) << "level " << row.level << " has no " << group;
            checkStaticWorld(*node, "", row.level);
        }
        // Each house is walked as a root of its own, which lets the child named "RoofBuilding" be
        // left out of the static rules.
        for (const Json& house : (*childNamed(level, "Buildings"))["children"])
            if (house["name"] != "RoofBuilding") checkStaticWorld(house, "Buildings", row.level);
    }
}

TEST(WorldTerrain, FieldIsFlatAndHillsRiseBeyondIt) {
    for (const LevelRow& row : shippedRows()) {
        const float h = row.ground * 0.5f;
        // The points include corners and edges exactly on the border, because the flat area must
        // reach up to and include it. The start is added because the player stands there.
        const std::vector<std::pair<float, float>> onField{{0, 0}, {h, h}, {-h, h}, {h - 0.01f, -h}, {row.startX, row.startZ}, {0, -h}};
        for (const auto& [x, z] : onField) {
            // The comparison is exact. Heights on the field must be a true 0, not merely close to
            // it, in both the terrain function and the drawn one.
            EXPECT_EQ(missiongen::terrainHeight(row, x, z), 0.0f) << "level " << row.level << " at " << x << ", " << z;
            EXPECT_EQ(missiongen::drawnHeight(row, x, z), 0.0f) << "level " << row.level << " at " << x << ", " << z;
        }
        const missiongen::TerrainPlan plan = missiongen::terrainPlan(row);
        float highest = 0;
        // Samples every 10 along a line nine tenths of the way out through the hills on the
        // positive z side, past both corners. Only the highest sample counts, so valleys between
        // the hills are allowed.
        for (float x = -h - plan.hillReach; x <= h + plan.hillReach; x += 10.0f)
            highest = std::max(highest, missiongen::terrainHeight(row, x, h + plan.hillReach * 0.9f));
        EXPECT_GT(highest, 10.0f) << "level " << row.level << ": no hills beyond the far edge";
    }
}

TEST(WorldTerrain, TilesCoverTheFieldAndMeetWithoutCracks) {
    for (const auto& [row, level] : shippedLevels()) {
        const Json* terrain = childNamed(level, "Terrain");
        ASSERT_NE(terrain, nullptr);
        float fieldArea = 0;
        // Height of every sample seen, by its world position in centimetres.
        std::map<std::pair<long, long>, float> samples;
        for (const Json& tile : (*terrain)["children"]) {
            const Json& fields = (*component(tile, "MeshRenderer"))["fields"];
            const int n = fields["terrainColumns"];
            // A tile with n samples a side has n - 1 cells between them: 5 columns spaced 10 apart
            // span 40.
            const float cell = fields["cellSize"], side = cell * static_cast<float>(n - 1);
            const float x0 = tile["position"][0], y0 = tile["position"][1], z0 = tile["position"][2];
            EXPECT_EQ(y0, 0.0f) << tile["name"];
            // A tile's position is its lowest corner, so its centre is tested instead. A hill tile
            // that touches the field has a corner exactly on the border, and the centre settles
            // the side it belongs to.
            const bool inField = std::abs(x0 + side * 0.5f) < row.ground * 0.5f && std::abs(z0 + side * 0.5f) < row.ground * 0.5f;
            if (inField) {
                fieldArea += side * side;
                EXPECT_FALSE(fields.contains("heights")) << "level " << row.level << ": field tile " << tile["name"] << " is not flat";
                continue;
            }
            // The collider and the renderer carry separate copies of the heights. If they
            // differed, shots would hit air or pass through visible ground.
            const Json* collider = component(tile, "TerrainCollider");
            ASSERT_NE(collider, nullptr) << tile["name"];
            EXPECT_EQ((*collider)["fields"]["heights"], fields["heights"]) << "level " << row.level << ": " << tile["name"]
                                                                              << " is drawn where it does not collide";
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    // Samples are stored row by row, with columns running along x and rows along
                    // z.
                    const float height = fields["heights"][static_cast<std::size_t>(r * n + c)];
                    // Rounding to whole centimetres lets neighbouring tiles agree on a shared
                    // sample despite float error: 12.3401 and 12.3399 both become 1234.
                    const auto key = std::make_pair(std::lround((x0 + static_cast<float>(c) * cell) * 100.0f),
                                                    std::lround((z0 + static_cast<float>(r) * cell) * 100.0f));
                    // emplace() keeps the height stored first. When the key is already there,
                    // another sample has reached the same spot, and the two heights must match.
                    const auto [it, fresh] = samples.emplace(key, height);
                    if (!fresh) {
                        EXPECT_FLOAT_EQ(it->second, height) << "level " << row.level << ": crack at " << tile["name"];
                    }
                    // Where a hill tile meets the field it starts at the field's height.
                    const float wx = static_cast<float>(key.first) / 100.0f, wz = static_cast<float>(key.second) / 100.0f;
                    // The border itself is included, so the samples a hill tile shares with the
                    // field must be 0 like the flat tiles beside them.
                    if (std::abs(wx) <= row.ground * 0.5f && std::abs(wz) <= row.ground * 0.5f) {
                        EXPECT_EQ(height, 0.0f) << "level " << row.level << ": step at the field's edge in " << tile["name"];
                    }
                }
        }
        // The areas of the field tiles must add up to the whole square, 40000 for a field of 200.
        // The tolerance of 1 only absorbs float error.
        EXPECT_NEAR(fieldArea, row.ground * row.ground, 1.0f) << "level " << row.level << ": field tiles leave a gap";
    }
}

TEST(WorldTerrain, HillTreesStandOnTheDrawnSlope) {
    for (const auto& [row, level] : shippedLevels()) {
        const Json* wood = childNamed(*childNamed(level, "Scenery"), "HillTrees");
        ASSERT_NE(wood, nullptr);
        // The group must exist, but it may be empty.
        if (!wood->contains("children")) continue;
        for (const Json& tree : (*wood)["children"]) {
            const float x = tree["position"][0], y = tree["position"][1], z = tree["position"][2];
            // The larger of the two distances decides, since the field is a square: a tree beyond
            // one edge is outside even if its other coordinate is 0.
            EXPECT_GT(std::max(std::abs(x), std::abs(z)), row.ground * 0.5f) << "level " << row.level << ": " << tree["name"];
            const float trunk = (*component(tree, "MeshRenderer"))["fields"]["size"][1];
            // The position is the middle of the trunk, so the foot lies half its height lower: a
            // trunk of 6 at y = 5 has its foot at 2. The foot may sink up to 1 into the slope but
            // must not rise above it.
            const float foot = y - trunk * 0.5f, ground = missiongen::drawnHeight(row, x, z);
            EXPECT_LE(foot, ground) << "level " << row.level << ": " << tree["name"] << " floats";
            EXPECT_GE(foot, ground - 1.0f) << "level " << row.level << ": " << tree["name"] << " is buried";
        }
    }
}

} // namespace
