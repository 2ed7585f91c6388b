// Every level the table describes gets what its row asks for, placed so the mission can be won.
#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/MissionLevels.h"
#include "tools/missiongen/SoldierContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using game::core::MissionKind;
using missiongen::Footprint;
using missiongen::Json;
using missiongen::LevelRow;

constexpr float kDegrees = 57.2957795f;

const Json* componentOf(const Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

struct Placed {
    std::string name;
    float x = 0, z = 0;
};

/// A squad's spawn point: where it stands, what it sends and how often.
struct Spawn {
    Placed at;
    int soldiers = 0;
    float every = 0;
    std::string templateId;
};

struct Level {
    std::vector<Placed> soldiers, tankers, packets, crates, barrels, markers;
    std::vector<Spawn> spawns;
    /// Waypoints of every patrol.
    std::vector<Placed> waypoints;
    std::vector<int> difficulties;
    int withoutPatrol = 0, leaders = 0;
    /// What stops a shot: every solid box of the cover and the buildings, as a circle round it.
    std::vector<Footprint> obstacles;
};

/// Shots fly from the rifle to a soldier's body and head, all below this height, metres: a
/// solid piece wholly above it (a roof, a parapet) cannot stop them.
constexpr float kShotHeight = 2.0f;

/// Solid boxes under `node` low enough to stop a shot, whose parent places its origin at
/// (x, y, z) turned by `yaw` degrees about the vertical.
void collectObstacles(const Json& node, float x, float y, float z, float yaw, std::vector<Footprint>& out) {
    const Json zero = Json::array({0, 0, 0});
    const Json& position = node.contains("position") ? node["position"] : zero;
    const Json& rotation = node.contains("rotation") ? node["rotation"] : zero;
    const float a = yaw / kDegrees;
    auto place = [&](float lx, float lz, float& wx, float& wz) {
        wx = x + lx * std::cos(a) + lz * std::sin(a);
        wz = z - lx * std::sin(a) + lz * std::cos(a);
    };
    float wx = 0, wz = 0;
    place(position[0], position[2], wx, wz);
    const float wy = y + position[1].get<float>();
    const float turn = rotation[1];
    if (const Json* box = componentOf(node, "BoxCollider"); box && !box->at("fields").value("isTrigger", false)) {
        const Json& fields = box->at("fields");
        const Json& size = fields["size"];
        const Json& centre = fields.contains("center") ? fields["center"] : zero;
        // A roof slope is a slab tipped about one level axis; it reaches down by its tipped extent.
        const float sx = size[0], sy = size[1], sz = size[2];
        const float tipX = rotation[0].get<float>() / kDegrees, tipZ = rotation[2].get<float>() / kDegrees;
        float halfHeight = std::sqrt(sx * sx + sy * sy + sz * sz) * 0.5f;
        if (tipZ == 0) halfHeight = 0.5f * (std::abs(std::cos(tipX)) * sy + std::abs(std::sin(tipX)) * sz);
        else if (tipX == 0) halfHeight = 0.5f * (std::abs(std::cos(tipZ)) * sy + std::abs(std::sin(tipZ)) * sx);
        if (wy + centre[1].get<float>() - halfHeight < kShotHeight) {
            const float b = (yaw + turn) / kDegrees;
            const float cx = centre[0], cz = centre[2];
            out.push_back({wx + cx * std::cos(b) + cz * std::sin(b), wz - cx * std::sin(b) + cz * std::cos(b),
                           std::hypot(sx, sz) * 0.5f});
        }
    }
    if (node.contains("children"))
        for (const Json& child : node["children"]) collectObstacles(child, wx, wy, wz, yaw + turn, out);
}

Placed placed(const Json& node) { return {node["name"], node["position"][0], node["position"][2]}; }

Level levelOf(const LevelRow& row) {
    const Json root = missiongen::levelRoot(row).json();
    Level out;
    for (const Json& part : root["children"]) {
        if ((part["name"] == "Cover" || part["name"] == "Buildings") && part.contains("children"))
            for (const Json& child : part["children"]) collectObstacles(child, 0, 0, 0, 0, out.obstacles);
        if (part["name"] == "HpPacket" && componentOf(part, "PickUpHpScript")) out.packets.push_back(placed(part));
        if (part["name"] != "Targets") continue;
        for (const Json& target : part["children"]) {
            const std::string name = target["name"];
            if (name.size() > 6 && name.ends_with("Patrol")) {
                for (const Json& point : target["children"]) out.waypoints.push_back(placed(point));
            } else if (name == "Tanker") {
                EXPECT_NE(componentOf(target, "Hit_Normal"), nullptr) << "level " << row.level;
                out.tankers.push_back(placed(target));
            } else if (name == "Crate") {
                out.crates.push_back(placed(target));
            } else if (name == "ExplosiveBarrel") {
                EXPECT_EQ(target.value("tag", ""), "barrel");
                const Json* damage = componentOf(target, "props.DamageManager");
                EXPECT_TRUE(damage && damage->at("fields").contains("effect")) << "a barrel leaves its blast";
                out.barrels.push_back(placed(target));
            } else if (name == "DistanceMarker") {
                const Json& board = target["children"][1];
                EXPECT_NE(componentOf(board, "lookAtCamera"), nullptr) << "the marker's board faces the player";
                out.markers.push_back(placed(target));
            } else if (const Json* spawner = componentOf(target, "EnemySpawner")) {
                const Json& fields = spawner->at("fields");
                Spawn spawn{placed(target), fields["finishObj"], fields["TimeSpawn"], fields["Objectman"][0]["object"]};
                EXPECT_EQ(fields["MaxObject"], fields["finishObj"]) << "a wave is all alive at once";
                EXPECT_FALSE(fields["PlayerEnter"].get<bool>()) << "a wave comes wherever the player is";
                // Its waypoints, in its own scaled frame; their world places patrol like any other.
                const float sx = target["scale"][0], sz = target["scale"][2];
                for (const Json& point : target["children"])
                    out.waypoints.push_back({point["name"], spawn.at.x + sx * point["position"][0].get<float>(),
                                             spawn.at.z + sz * point["position"][2].get<float>()});
                out.spawns.push_back(spawn);
            } else if (const Json* enemy = componentOf(target, "Enemy")) {
                out.soldiers.push_back(placed(target));
                out.leaders += name == "Adam(Clone)";
                out.withoutPatrol += enemy->at("fields")["targetPositionList"].empty();
                out.difficulties.push_back(enemy->at("fields")["diffuclty"]);
            } else {
                ADD_FAILURE() << "level " << row.level << ": unexpected target " << name;
            }
        }
    }
    return out;
}

float distanceFromStart(const LevelRow& row, const Placed& p) { return std::hypot(p.x - row.startX, p.z - row.startZ); }
float offView(const LevelRow& row, const Placed& p) {
    return std::abs(std::atan2(p.x - row.startX, p.z - row.startZ)) * kDegrees;
}

bool inSight(const LevelRow& row, const Placed& p, const std::vector<Footprint>& obstacles) {
    for (const Footprint& spot : missiongen::firingSpots(row))
        if (missiongen::sightClear(spot.x, spot.z, p.x, p.z, obstacles)) return true;
    return false;
}

/// Everything the row promises about its level's targets.
void expectLevelHonoursRow(const LevelRow& row) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    const Level level = levelOf(row);
    const MissionKind kind = game::core::missionKind(row.level);
    const int objective = game::mission::gameDesc::objectiveFor(row.level);
    const float edge = row.ground * 0.5f;

    const int leaders = kind == MissionKind::Leader ? 1 : 0;
    EXPECT_EQ(static_cast<int>(level.soldiers.size()), row.soldiers + leaders);
    EXPECT_EQ(level.leaders, leaders);
    EXPECT_EQ(static_cast<int>(level.tankers.size()), row.tankers);
    EXPECT_EQ(static_cast<int>(level.packets.size()), row.packets);
    EXPECT_EQ(level.crates.size(), 2u);
    EXPECT_EQ(level.withoutPatrol, 0) << "every soldier patrols waypoints";
    for (int d : level.difficulties) EXPECT_EQ(d, row.difficulty);

    // Spawn points: as many as the row asks, each sending its wave of the row's difficulty, the
    // later ones slower; a pair of barrels by each while pairs last, the rest by the posts.
    ASSERT_EQ(static_cast<int>(level.spawns.size()), row.waves);
    for (std::size_t k = 0; k < level.spawns.size(); ++k) {
        const Spawn& s = level.spawns[k];
        EXPECT_EQ(s.soldiers, row.wave);
        EXPECT_FLOAT_EQ(s.every, row.every * (1.0f + 0.5f * static_cast<float>(k)));
        EXPECT_EQ(s.templateId, "soldierTemplate" + std::to_string(row.difficulty));
        if (static_cast<int>(k) < row.barrels) {
            const auto near = std::count_if(level.barrels.begin(), level.barrels.end(), [&](const Placed& b) {
                return std::hypot(b.x - s.at.x, b.z - s.at.z) < 3.0f;
            });
            EXPECT_EQ(near, 2) << "a pair of barrels by spawn point " << k + 1;
        }
    }
    if (row.waves + row.soldiers > 0) {
        EXPECT_EQ(static_cast<int>(level.barrels.size()), 2 * row.barrels);
    }
    EXPECT_EQ(level.markers.size(), kind == MissionKind::Distance ? 1u : 0u);
    for (const Placed& m : level.markers) {
        EXPECT_NEAR(distanceFromStart(row, m), static_cast<float>(objective), 0.01f) << "where hits start to count";
        EXPECT_GT(offView(row, m), row.spread) << "beside the targets' arc, never in front of one";
    }

    std::vector<Placed> shootable = level.soldiers;
    for (const Spawn& s : level.spawns) shootable.push_back(s.at);
    shootable.insert(shootable.end(), level.tankers.begin(), level.tankers.end());
    for (const Placed& p : shootable) {
        const float d = distanceFromStart(row, p);
        EXPECT_GE(d, row.near - 0.01f) << p.name << " stands nearer than the band";
        EXPECT_LE(d, row.far + 0.01f) << p.name << " stands beyond the band";
        EXPECT_LE(offView(row, p), row.spread + 0.01f) << p.name << " is out of the start's view";
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), edge - missiongen::kTargetEdgeMargin + 0.01f) << p.name;
        EXPECT_TRUE(inSight(row, p, level.obstacles)) << p.name << " at (" << p.x << ", " << p.z
                                                      << ") is walled in: no straight shot from the start";
        for (const Footprint& o : level.obstacles)
            EXPECT_GE(std::hypot(o.x - p.x, o.z - p.z), o.radius) << p.name << " stands inside cover";
    }
    for (const Placed& w : level.waypoints) {
        const float d = distanceFromStart(row, w);
        // A player who stays at the start is found only after a near miss.
        EXPECT_GT(d, missiongen::detectionRadius(row.difficulty)) << "a patrol walks into reach of the start";
        if (kind == MissionKind::Distance) {
            EXPECT_GT(d, static_cast<float>(objective)) << "a target walks nearer than the distance to beat";
        }
        EXPECT_LE(std::max(std::abs(w.x), std::abs(w.z)), edge) << "a patrol leaves the ground";
    }
    if (kind == MissionKind::Leader) {
        const auto leader = std::find_if(level.soldiers.begin(), level.soldiers.end(),
                                         [](const Placed& p) { return p.name == "Adam(Clone)"; });
        ASSERT_NE(leader, level.soldiers.end());
        EXPECT_GE(distanceFromStart(row, *leader), (row.near + row.far) * 0.5f - 0.01f) << "the leader stands back";
    }
    for (std::size_t i = 0; i < level.packets.size(); ++i) {
        const Placed& p = level.packets[i];
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), edge) << "a packet off the ground";
        for (const Footprint& o : level.obstacles)
            EXPECT_GE(std::hypot(o.x - p.x, o.z - p.z), o.radius) << "a packet inside cover";
        if (i == 0) {
            EXPECT_LE(distanceFromStart(row, p), 6.0f) << "the first packet lies a few metres from the start";
            EXPECT_GE(distanceFromStart(row, p), 2.0f) << "not under the player's feet";
        } else {
            EXPECT_LE(distanceFromStart(row, p), std::max(10.0f, row.near) + 1.0f) << "packets lie on the way to the fight";
        }
    }
}

TEST(LevelTargets, EveryShippedLevelHonoursItsRow) {
    const auto table = missiongen::readLevelTable(SNIPER_LEVEL_TABLE);
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    for (const LevelRow& row : table.rows) expectLevelHonoursRow(row);
}

TEST(LevelTargets, RowsAtTheEdgesOfWhatTheTableAllows) {
    const LevelRow base{.level = 1, .ground = 160, .cover = 8, .buildings = 2, .gate = false,
                        .startX = 0, .startZ = -56, .palette = missiongen::Palette::Grass,
                        .difficulty = 1, .soldiers = 3, .near = 58, .far = 80, .tankers = 0, .packets = 0};
    auto with = [&](auto change) {
        LevelRow r = base;
        change(r);
        return r;
    };
    const LevelRow cases[] = {
        // A distance band only just beyond the distance to beat: patrols must not wander nearer.
        with([](LevelRow& r) { r.near = 51; r.far = 52; r.soldiers = 6; }),
        // The largest squad in a narrow band of a crowded little level, toughest soldiers.
        with([](LevelRow& r) { r.level = 35; r.soldiers = 60; r.near = 31; r.far = 70; r.cover = 60;
                               r.buildings = 8; r.difficulty = 4; r.packets = 10; }),
        // A squad all from spawn points, barrels by each and more pairs than spawn points.
        with([](LevelRow& r) { r.level = 31; r.soldiers = 2; r.waves = 8; r.wave = 5; r.every = 2; r.barrels = 10;
                               r.near = 34; r.far = 135; r.spread = 85; r.difficulty = 2; r.packets = 5; }),
        // A leader with a single guard, and the band reaching the ground's far edge.
        with([](LevelRow& r) { r.level = 2; r.soldiers = 1; r.near = 22; r.far = 133; r.gate = true; }),
        // Several tankers and no guards; packets with no cover anywhere to lie by.
        with([](LevelRow& r) { r.level = 36; r.soldiers = 0; r.tankers = 5; r.near = 40; r.far = 120;
                               r.cover = 0; r.buildings = 0; r.packets = 4; }),
    };
    for (const LevelRow& row : cases) expectLevelHonoursRow(row);
}

TEST(LevelTargets, SightIsBlockedOnlyByWhatLiesOnTheLine) {
    const std::vector<Footprint> wall{{0, 10, 1.0f}};
    const struct {
        float x1, z1;
        bool clear;
    } cases[] = {
        {0, 20, false},   // straight through the cover
        {5, 20, true},    // past its side
        {0, 8, true},     // stops short of it
        {1.2f, 20, false}, // grazes it: the line passes 0.6 m from its centre
    };
    for (const auto& c : cases)
        EXPECT_EQ(missiongen::sightClear(0, 0, c.x1, c.z1, wall), c.clear) << c.x1 << ", " << c.z1;
}

} // namespace
