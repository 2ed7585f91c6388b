// The autoplay bot plays whole missions through the game's host, pressing the same on-screen
// handlers a player does; what the won missions stored is checked along the way.
#include "app/bot/Autoplay.h"
#include "app/bot/AutoplayBot.h"
#include "app/host/MissionWatch.h"
#include "engine/core/Log.h"
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/mission/GameScript.h"
#include "game/mission/gameDesc.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <optional>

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
        engine::log::Capture log;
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
        // The closing line (written by then) counts what went down, by the mission's kind: the
        // soldier hit beyond the distance, the leader, the squad, the tankers (the mission ends
        // the frame the last one blows up, before the scene has removed it).
        const app::Takedowns& down = bot->takedowns();
        const int objective = game::mission::gameDesc::objectiveFor(level);
        switch (game::core::missionKind(level)) {
            case game::core::MissionKind::Distance:
            case game::core::MissionKind::Leader:
                EXPECT_GE(down.soldiers(), 1);
                break;
            case game::core::MissionKind::Squad:
                EXPECT_GE(down.soldiers(), objective);
                break;
            case game::core::MissionKind::Tanker:
                EXPECT_EQ(down.tankers(), objective);
                break;
        }
        EXPECT_EQ(bot->kills, down.soldiers() + down.tankers() + down.barrels());
        const std::string counts =
            engine::cat(bot->shots, " shots, ", bot->kills, " targets down (soldiers ", down.soldiers(), ", tankers ",
                        down.tankers(), ", barrels ", down.barrels(), ")");
        int closing = 0;
        for (const engine::log::Line& line : log.lines())
            if (line.text.rfind("autoplay: mission complete at ", 0) == 0) {
                ++closing;
                EXPECT_NE(line.text.find(counts), std::string::npos) << line.text << "\nwanted: " << counts;
            }
        EXPECT_EQ(closing, 1);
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

// The human profile reacts, settles and aims with an error of its own: its first shot comes no
// sooner than its reaction and settling allow, later than the quick bot's, and the same seed
// replays its whole mission exactly.
TEST(AutoplayProfiles, TheHumanProfileTakesAPlayersTimeAndReplaysWithTheSameSeed) {
    struct Run {
        double firstShot = -1.0;
        int shots = 0, kills = 0, frames = 0;
        std::optional<app::MissionResult> result;
        float health = 0.0f;
    };
    // Half a minute of play is plenty to tell a replay from another run.
    auto play = [](const app::BotProfile& profile, int frames) {
        test::MissionSession session;
        session.open(3);
        Run run;
        if (!session.host) return run;
        auto& watch = session.rt().addSystem(std::make_unique<app::MissionWatch>(false));
        session.rt().addSystem(std::make_unique<app::Autoplay>(profile));
        if (!session.rt().loadSceneNow(game::core::kMissionScene)) return run;
        const app::AutoplayBot* bot = session.find("Autoplay")->getComponent<app::AutoplayBot>();
        for (; run.frames < frames && watch.missionsEnded() == 0; ++run.frames) {
            session.rt().step();
            if (run.firstShot < 0.0 && bot->shots > 0) run.firstShot = session.rt().clock().gameTime();
            if (profile.name == "quick" && run.firstShot > 0.0) break;
        }
        run.shots = bot->shots;
        run.kills = bot->kills;
        run.result = watch.result();
        if (const auto* gs = session.rt().scene().findComponent<game::mission::GameScript>())
            run.health = static_cast<float>(gs->playerHP);
        return run;
    };
    const Run quick = play(app::BotProfile::quick(), kMissionFrames);
    const Run human = play(app::BotProfile::human(), 30 * 60);
    const Run again = play(app::BotProfile::human(), 30 * 60);
    ASSERT_GT(quick.firstShot, 0.0);
    ASSERT_GT(human.firstShot, 0.0);
    EXPECT_GE(human.firstShot, 0.6 + 1.5) << "0.6 s to react and 1.5 s to settle";
    EXPECT_GT(human.firstShot, quick.firstShot);
    EXPECT_GT(human.shots, 3);
    EXPECT_EQ(again.firstShot, human.firstShot);
    EXPECT_EQ(again.shots, human.shots);
    EXPECT_EQ(again.kills, human.kills);
    EXPECT_EQ(again.frames, human.frames);
    EXPECT_EQ(again.result, human.result);
    EXPECT_EQ(again.health, human.health);
}

TEST(AutoplayProfiles, ProfilesAreNamedAsTheOptionTakesThem) {
    EXPECT_EQ(app::BotProfile::named("quick")->name, "quick");
    EXPECT_EQ(app::BotProfile::named("human")->reaction, 0.6f);
    EXPECT_FALSE(app::BotProfile::named("Human").has_value());
    EXPECT_FALSE(app::BotProfile::named("").has_value());
}

} // namespace
