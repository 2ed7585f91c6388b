// The shipped level table gives every mission what it takes to win it.
#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/MissionLevels.h"
#include "tools/missiongen/SoldierContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using missiongen::Json;

struct Targets {
    int soldiers = 0, leaders = 0, tankers = 0, crates = 0;
    /// Metres from the start to the nearest soldier, and to the nearest waypoint of a patrol.
    float nearestSoldier = 1e9f, nearestWaypoint = 1e9f;
    /// Soldiers whose Enemy names no waypoint.
    int withoutPatrol = 0;
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::size_t waypointsOf(const Json& soldier) {
    for (const Json& c : soldier["components"])
        if (c["type"] == "Enemy") return c["fields"]["targetPositionList"].size();
    return 0;
}

Targets targetsOf(const missiongen::LevelRow& row) {
    const Json level = missiongen::levelRoot(row).json();
    Targets out;
    for (const Json& child : level["children"]) {
        if (child["name"] != "Targets") continue;
        for (const Json& target : child["children"]) {
            const std::string name = target["name"];
            if (endsWith(name, "Patrol")) {
                for (const Json& point : target["children"]) {
                    const float x = point["position"][0], z = point["position"][2];
                    EXPECT_LE(std::abs(x), row.ground * 0.5f) << "level " << row.level << ": " << name << " off the ground";
                    EXPECT_LE(std::abs(z), row.ground * 0.5f) << "level " << row.level << ": " << name << " off the ground";
                    out.nearestWaypoint = std::min(out.nearestWaypoint, std::hypot(x - row.startX, z - row.startZ));
                }
                continue;
            }
            const float x = target["position"][0], z = target["position"][2];
            EXPECT_LE(std::abs(x), row.ground * 0.5f) << "level " << row.level << ": " << name << " off the ground";
            EXPECT_LE(std::abs(z), row.ground * 0.5f) << "level " << row.level << ": " << name << " off the ground";
            const float distance = std::hypot(x - row.startX, z - row.startZ);
            EXPECT_GT(z, row.startZ) << "level " << row.level << ": " << name << " stands behind the start";
            if (name == "Tanker") ++out.tankers;
            else if (name == "Crate") ++out.crates;
            else {
                ++out.soldiers;
                out.leaders += name == "Adam(Clone)";
                out.withoutPatrol += waypointsOf(target) == 0;
                out.nearestSoldier = std::min(out.nearestSoldier, distance);
            }
        }
    }
    return out;
}

TEST(LevelTargets, EveryMissionCanBeWon) {
    const auto table = missiongen::readLevelTable(SNIPER_LEVEL_TABLE);
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    for (const missiongen::LevelRow& row : table.rows) {
        const Targets t = targetsOf(row);
        const int objective = game::mission::gameDesc::objectiveFor(row.level);
        EXPECT_EQ(t.crates, 2) << "level " << row.level;
        EXPECT_EQ(t.withoutPatrol, 0) << "level " << row.level << ": every soldier patrols waypoints";
        // A player who stays at the start is found only after a near miss.
        EXPECT_GT(t.nearestWaypoint, missiongen::detectionRadius(missiongen::soldierDifficulty(row.level)))
            << "level " << row.level << ": a patrol walks into reach of the start";
        switch (game::core::missionKind(row.level)) {
        case game::core::MissionKind::Distance:
            EXPECT_GE(t.soldiers, 1) << "level " << row.level;
            EXPECT_GT(t.nearestSoldier, static_cast<float>(objective) + 1.0f)
                << "level " << row.level << ": every target lies beyond the " << objective << " m to beat";
            break;
        case game::core::MissionKind::Leader:
            EXPECT_EQ(t.leaders, 1) << "level " << row.level;
            EXPECT_GE(t.soldiers, 4) << "level " << row.level << ": the leader has guards";
            break;
        case game::core::MissionKind::Squad:
            EXPECT_GE(t.soldiers, objective) << "level " << row.level;
            break;
        case game::core::MissionKind::Tanker:
            EXPECT_GE(t.tankers, objective) << "level " << row.level;
            break;
        }
    }
}

} // namespace
