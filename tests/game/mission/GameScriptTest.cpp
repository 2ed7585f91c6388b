/*
 * Drives the mission controller from outside: each test prepares stored settings, starts a mission
 * scene, steps frames and reads back controller fields, scene objects, saved values or the log.
 * Settings that shape the set-up, and the tweak that adjusts the controller, are in place before
 * start(). Many results show only after a frame has run, so the number of frames between an action
 * and its check is part of what is tested. An ended mission takes two frames: the flag comes
 * first, the saved unlock and the panels in the next. Levels count from 1 but level roots and
 * unlock arrays from 0, so index 7 means level 8.
 */
#include "tests/game/mission/MissionSceneFixture.h"

#include "engine/core/Clock.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"

#include <gtest/gtest.h>

namespace {

using game::mission::GameScript;
using test::MissionScene;

// One row of expected set-up. In the rows below, preset -1 goes with random choice and preset 1
// with none, and the label repeats the counter except on level 2, whose text has no number.
struct LevelCase {
    int level;
    int counter;
    const char* label;
    bool leaderPicture;
    int preset;
    bool random;
};

TEST(GameScript, SetUpFollowsTheLevelNumber) {
    const LevelCase cases[] = {
        {1, 50, "50 m 瞄准", false, -1, true},   {2, 1, "  打败他", true, -1, true},
        {3, 5, "x 5打败", false, 1, false},       {4, 1, "x 1 摧毁油轮", false, -1, true},
        {29, 85, "85 m 瞄准", false, -1, true},  {33, 85, "85 m 瞄准", false, -1, true},
        {35, 45, "x 45打败", false, 1, false},    {36, 1, "x 1 摧毁油轮", false, -1, true},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        // A new scene and store for each row, so no unlock or active level root carries over from
        // the row before.
        MissionScene m;
        m.h.settings().setInt(game::core::kLevel, c.level);
        ASSERT_TRUE(m.start());
        GameScript& gs = m.game();
        EXPECT_EQ(gs.level, c.level);
        EXPECT_EQ(gs.killTotalEnemy, c.counter);
        // Checks all 36 roots, not just the chosen one, so a second root left active would fail
        // too.
        for (int i = 1; i <= 36; ++i)
            EXPECT_EQ(m.find("Levels").transform().child(i - 1)->object().activeSelf(), i == c.level);
        const engine::Transform& player = m.find("Player").transform();
        // The expected x is the level number itself, so a player placed at another level's start
        // point is caught.
        EXPECT_FLOAT_EQ(player.position().x, static_cast<float>(c.level));
        EXPECT_NEAR(player.eulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(gs.asc->PresetIndex, c.preset);
        EXPECT_EQ(gs.asc->RandomIndex, c.random);

        m.h.frames(1);
        EXPECT_EQ(m.objectiveText(), c.label);
        EXPECT_EQ(m.h.scene().findByName("MissionButton/Leader") != nullptr, c.leaderPicture);
        EXPECT_EQ(gs.levelList, std::vector<bool>(36, false));
    }
}

TEST(GameScript, AStoredLevelOutsideTheLevelsPlaysLevelOne) {
    // 0 and 37 are the nearest values on either side of the valid range 1 to 36; -5 and 1000 lie
    // well outside it. Each must log exactly one error.
    for (int stored : {0, 37, -5, 1000}) {
        SCOPED_TRACE(stored);
        MissionScene m;
        m.h.settings().setInt(game::core::kLevel, stored);
        ASSERT_TRUE(m.start());
        EXPECT_EQ(m.game().level, 1);
        EXPECT_EQ(m.game().killTotalEnemy, 50);
        EXPECT_TRUE(m.find("Levels").transform().child(0)->object().activeSelf());
        EXPECT_EQ(m.h.log().count(engine::log::Level::Error), 1);
    }
}

TEST(GameScript, AMissingLevelRootIsReportedAndNothingIsActivated) {
    // Level 5 is a valid number, so the fall back to level 1 does not apply here; the scene simply
    // has no root for it. The mission must also not count as won in the frames that follow.
    MissionScene m(3);
    m.h.settings().setInt(game::core::kLevel, 5);
    ASSERT_TRUE(m.start());
    EXPECT_TRUE(m.h.log().contains("no level root for level 5"));
    m.h.frames(3);
    EXPECT_FALSE(m.game().isGameFinish);
}

TEST(GameScript, CompletionUnlocksTheNextLevelAndHoldsThePause) {
    MissionScene m;
    m.h.settings().setInt(game::core::kLevel, 7);
    // The cast only gives auto its pointer type. The tweak fills the pointer in during start(), so
    // it may be used only after that.
    auto* panels = static_cast<test::PanelCounter*>(nullptr);
    m.tweak = [&](GameScript& gs) { panels = gs.object().addComponent<test::PanelCounter>(); };
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    m.game().killTotalEnemy = 0;
    m.h.frames(1);
    EXPECT_TRUE(m.game().isGameFinish);
    EXPECT_FALSE(m.h.settings().hasKey(game::core::kLevelControl)) << "the panels follow in the next frame";
    EXPECT_FLOAT_EQ(m.h.runtime().clock().timeScale(), 1.0f);
    m.h.frames(1);
    std::vector<bool> expected(36, false);
    // Finishing level 7 unlocks level 8, which is index 7; level 7's own entry stays false.
    expected[7] = true;
    EXPECT_EQ(game::core::getBoolArray(m.h.settings(), game::core::kLevelControl, false, 36), expected);
    EXPECT_TRUE(m.game().isPause);
    EXPECT_EQ(panels->calls, 1);
    m.h.frames(1);
    EXPECT_EQ(panels->calls, 2) << "the end panel is re-shown every frame";
    EXPECT_FLOAT_EQ(m.h.runtime().clock().timeScale(), 1.0f) << "only an end found while paused freezes time";
    // The resume call itself is allowed; the next frame sees the ended mission and pauses again.
    m.game().unPause();
    m.h.frames(1);
    EXPECT_TRUE(m.game().isPause) << "an ended mission cannot be resumed";
}

TEST(GameScript, AFailureWhilePausedFreezesTime) {
    MissionScene m;
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    // The pause has to come before the health drops, because an end found while not paused leaves
    // the time scale at 1. The frozen scale is 0.001, not 0.
    m.pressBack();
    m.game().playerHP = -3;
    m.h.frames(1);
    EXPECT_TRUE(m.game().isGameFailed);
    EXPECT_FLOAT_EQ(m.h.runtime().clock().timeScale(), 0.001f);
}

TEST(GameScript, FailureInTheSameFrameAsTheObjectiveWins) {
    MissionScene m;
    m.h.settings().setInt(game::core::kLevel, 3);
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    m.game().killTotalEnemy = 0;
    m.game().playerHP = 0;
    // A completion is saved one frame after it is found, so three frames are enough for a wrongly
    // accepted win to reach the store.
    m.h.frames(3);
    EXPECT_TRUE(m.game().isGameFailed);
    EXPECT_FALSE(m.game().isGameFinish);
    EXPECT_FALSE(m.h.settings().hasKey(game::core::kLevelControl));
}

TEST(GameScript, NextRetryAndMenuButtons) {
    MissionScene m;
    m.h.settings().setInt(game::core::kLevel, 7);
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    // The reload shows up as a second build one frame later, with the stored level untouched. The
    // controller is fetched again through game() after each build, not kept in a reference.
    m.game().retryButton();
    m.h.frames(1);
    EXPECT_EQ(m.builds, 2);
    EXPECT_EQ(m.h.settings().getInt(game::core::kLevel), 7);
    m.h.frames(1);

    m.game().gameNextButton();
    m.h.frames(1);
    EXPECT_EQ(m.builds, 3);
    EXPECT_EQ(m.h.settings().getInt(game::core::kLevel), 8);
    EXPECT_EQ(m.game().level, 8);
    EXPECT_TRUE(m.game().levelList[7]) << "next also unlocks the level it leads to";

    m.game().menuButton();
    m.h.frames(1);
    EXPECT_NE(m.h.scene().findByName("Menu"), nullptr);
}

TEST(GameScript, NextDoesNothingOnTheLastTwoLevels) {
    // Level 35 is refused as well as 36, though a level follows it: no rebuild happens and the
    // stored level stays.
    for (int level : {35, 36}) {
        MissionScene m;
        m.h.settings().setInt(game::core::kLevel, level);
        ASSERT_TRUE(m.start());
        m.h.frames(1);
        m.game().gameNextButton();
        m.h.frames(1);
        EXPECT_EQ(m.builds, 1);
        EXPECT_EQ(m.h.settings().getInt(game::core::kLevel), level);
    }
}

TEST(GameScript, BackPressesWithinASecondToggleThePauseOnce) {
    // At 50 frames per second, 25 frames are 0.5 s, so the second press is ignored and the pause
    // stays; 75 frames are 1.5 s, so it resumes the game.
    struct Case {
        int framesBetween; // 50 frames per second
        bool pausedAfter;
    };
    for (const Case c : {Case{25, true}, Case{75, false}}) {
        SCOPED_TRACE(c.framesBetween);
        MissionScene m;
        ASSERT_TRUE(m.start());
        m.h.frames(1);
        m.pressBack();
        EXPECT_TRUE(m.game().isPause);
        m.h.frames(c.framesBetween);
        m.pressBack();
        EXPECT_EQ(m.game().isPause, c.pausedAfter);
    }
}

TEST(GameScript, TimeRunsOutOnlyWhileNotPaused) {
    MissionScene m;
    // 0.1 s is five frames of 0.02 s, short enough to run out within the test.
    m.tweak = [](GameScript& gs) { gs.gameTime = 0.1f; };
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    m.pressBack();
    // 20 frames are 0.4 s, four times the whole allowance, so a countdown that ran on during the
    // pause would end here.
    m.h.frames(20);
    EXPECT_FALSE(m.game().isOutOfTime);
    EXPECT_EQ(m.find("Time").getComponent<engine::ui::Label>()->text, "00:00");
    const float left = m.game().gameTime;
    EXPECT_GT(left, 0.0f);
    m.game().unPause();
    int frames = 0;
    // The limit of 100 frames stops the loop if time never runs out; the check after it then
    // fails.
    while (!m.game().isOutOfTime && frames < 100) {
        m.h.frames(1);
        ++frames;
    }
    // With 0.08 s left this expects 0.08 / 0.02 + 1 = 5 frames, give or take one for rounding in
    // the repeated subtraction.
    EXPECT_NEAR(frames, left / 0.02f + 1, 1.01f) << "counted down from where the pause stopped it";
    EXPECT_FALSE(m.game().isGameFinish);
}

TEST(GameScript, CountdownReadOut) {
    // Seconds are cut off, not rounded (59.9 reads 00:59), and minutes run past 59 without turning
    // into hours (6000 s reads 100:00). 120 still reads 02:00 after one frame, so that read-out
    // has no frame time taken off yet.
    const std::pair<float, const char*> cases[] = {{120, "02:00"}, {65, "01:05"}, {5, "00:05"},
                                                   {59.9f, "00:59"}, {600, "10:00"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) {
        MissionScene m(1);
        m.tweak = [seconds](GameScript& gs) { gs.gameTime = seconds; };
        ASSERT_TRUE(m.start());
        m.h.frames(1);
        EXPECT_EQ(m.find("Time").getComponent<engine::ui::Label>()->text, text) << seconds;
    }
}

TEST(GameScript, PointsAndSoundFollowTheStore) {
    MissionScene m;
    m.h.settings().setInt(game::core::kPoints, 1234);
    game::core::setBool(m.h.settings(), game::core::kGameSound, false);
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    EXPECT_EQ(m.find("Points").getComponent<engine::ui::Label>()->text, "1234");
    EXPECT_FALSE(m.game().sound);
    EXPECT_FALSE(m.find("SoundIcon").activeSelf());
    // The store is changed behind the controller's back; the label must pick up 1300 from it while
    // the mission runs.
    m.h.settings().setInt(game::core::kPoints, 1300);
    m.game().gameSound();
    m.h.frames(1);
    EXPECT_EQ(m.find("Points").getComponent<engine::ui::Label>()->text, "1300");
    EXPECT_TRUE(game::core::getBool(m.h.settings(), game::core::kGameSound, false));
    EXPECT_TRUE(m.find("SoundIcon").activeSelf());
}

TEST(GameScript, ACorruptUnlockArrayIsLoggedAndReplacedOnCompletion) {
    // The expected log line separates a value that cannot be read from one that can but is not a
    // boolean array. Both must end the same way, as if nothing had been unlocked.
    const std::pair<const char*, const char*> cases[] = {
        {"AgUA", "Corrupt preference file for levelControl"},
        {"AyQAAAABAAAAAA==", "levelControl is not a boolean array"},
        {"not*base64!", "Corrupt preference file for levelControl"},
    };
    for (const auto& [stored, line] : cases) {
        SCOPED_TRACE(stored);
        MissionScene m;
        m.h.settings().setString(game::core::kLevelControl, stored);
        m.h.settings().setInt(game::core::kLevel, 2);
        ASSERT_TRUE(m.start());
        EXPECT_TRUE(m.h.log().contains(line));
        m.h.frames(1);
        m.game().killTotalEnemy = 0;
        // The first frame finds the completion, the second saves it. The new array has its full 36
        // entries, with only level 3 (index 2) set.
        m.h.frames(2);
        std::vector<bool> expected(36, false);
        expected[2] = true;
        EXPECT_EQ(game::core::getBoolArray(m.h.settings(), game::core::kLevelControl, false, 36), expected);
    }
}

TEST(GameScript, AShortStoredArrayUnlocksNothingPastItsEnd) {
    MissionScene m;
    // Five entries cover levels 1 to 5, while finishing level 7 would set index 7. The array must
    // neither grow nor change; the size of 36 given when reading it back does not stretch a stored
    // array.
    game::core::setBoolArray(m.h.settings(), game::core::kLevelControl, std::vector<bool>(5, true));
    m.h.settings().setInt(game::core::kLevel, 7);
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    m.game().killTotalEnemy = -1;
    m.h.frames(3);
    EXPECT_EQ(game::core::getBoolArray(m.h.settings(), game::core::kLevelControl, false, 36), std::vector<bool>(5, true));
}

} // namespace
