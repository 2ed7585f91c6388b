// The autoplay bot plays whole missions through the game's host, pressing the same on-screen
// handlers a player does; what the won missions stored is checked along the way.
#include "app/bot/Autoplay.h"
#include "app/bot/AutoplayBot.h"
#include "app/host/MissionWatch.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/mission/GameScript.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace {

/// Frames a mission may take at most: its two-minute clock at 60 frames a second, and a little.
constexpr int kMissionFrames = 125 * 60;

class AutoplayRoad : public ::testing::Test, public test::MissionSession {
protected:
    std::vector<bool> unlocked() const {
        return game::core::getBoolArray(*settings, game::core::kLevelControl, game::core::kLevelControlDefault,
                                        game::core::kLevelCount);
    }
};

// Levels 1 to 4 hold one mission of each kind (distance, leader, squad, tanker), played in a
// row the way a player goes on from the complete panel.
TEST_F(AutoplayRoad, WinsTheFirstFourMissionsInARowAndStoresTheProgress) {
    open(1);
    ASSERT_TRUE(host);
    auto& watch = rt().addSystem(std::make_unique<app::MissionWatch>(false));
    rt().addSystem(std::make_unique<app::Autoplay>());
    ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));

    int points = 0;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* controller = rt().scene().findComponent<game::mission::GameScript>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->level, level);
        for (int frame = 0; frame < kMissionFrames && watch.missionsEnded() < level; ++frame) rt().step();
        ASSERT_EQ(watch.missionsEnded(), level) << "the mission did not end";
        ASSERT_EQ(*watch.result(), app::MissionResult::Complete) << app::describe(*watch.result());
        const auto* bot = find("Autoplay")->getComponent<app::AutoplayBot>();
        ASSERT_NE(bot, nullptr);
        EXPECT_GE(bot->shots, 1);
        // The frame after the end stores the next level as open.
        rt().step();
        const std::vector<bool> open = unlocked();
        ASSERT_EQ(open.size(), static_cast<std::size_t>(game::core::kLevelCount));
        EXPECT_TRUE(open[static_cast<std::size_t>(level)]) << "level " << level + 1 << " is open";
        EXPECT_FALSE(open[static_cast<std::size_t>(level) + 1]) << "level " << level + 2 << " is still locked";

        // Kills pay; a tanker mission may be won by the tanker alone.
        const int now = settings->getInt(game::core::kPoints, 0);
        EXPECT_GE(now, points);
        if (level != 4) {
            EXPECT_GT(now, points);
        }
        points = now;

        // "Next" on the complete panel: the following level, the mission scene afresh.
        controller->gameNextButton();
        rt().step();
        rt().step();
    }
    // The first mission asked for a hit beyond 50 m; the best distance keeps the longest.
    EXPECT_GT(settings->getFloat(game::core::kBestDistance, 0.0f), 50.0f);
    EXPECT_EQ(settings->getInt(game::core::kLevel, 0), 5);
}

} // namespace
