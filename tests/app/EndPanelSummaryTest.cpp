// The end panels tell the mission's story, in the generated mission scene through the whole game:
// the points the mission earned, its longest shot and a new best, the time left, or why it failed;
// and nothing of play (the bullet-time caption, the briefing) is left over them.
#include "engine/core/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/ads/ADManager.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/ScoreManager.h"
#include "tests/app/MissionPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace end_panel_summary_test {

class EndPanelSummary : public test::MissionPlay {
protected:
    std::string text(const std::string& path) {
        engine::SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << path << " shows";
        const auto* label = o ? o->getComponent<engine::ui::Label>() : nullptr;
        return label ? label->text : std::string();
    }

    bool shows(const std::string& path) { return find(path) != nullptr; }
};

// Won in its first seconds, in bullet time: the panel lands on neither the typing briefing nor
// the bullet-time caption, and says what the kill earned.
TEST_F(EndPanelSummary, ALeaderShotInTheFirstSecondsShowsItsPointsShotAndTimeLeft) {
    start(2);
    ASSERT_TRUE(shows("Canvas/LevelDescPanel")) << "the briefing is still up";
    const int before = settings->getInt(game::core::kPoints, game::core::kPointsDefault);
    action->RandomIndex = false;
    action->PresetIndex = 3;
    engine::SceneObject* leader = visibleTarget("Adam(Clone)", "Head");
    ASSERT_NE(leader, nullptr);
    holdStill(*leader);
    aimAt(leader->findChild("Head")->transform().position());
    const float distance =
        engine::distance(mainCamera().transform().position(), leader->findChild("Head")->transform().position());
    fire();
    runUntil([&] { return controller->isGameFinish; }, 20.0f);
    ASSERT_TRUE(controller->isGameFinish);
    host->run(3);
    ASSERT_TRUE(shows("Canvas/CompletePanel"));

    const int earned = settings->getInt(game::core::kPoints, game::core::kPointsDefault) - before;
    ASSERT_GT(earned, 0) << "the kill paid";
    EXPECT_EQ(text("Canvas/CompletePanel/Points"), "本关积分 +" + std::to_string(earned));
    const std::string shot = text("Canvas/CompletePanel/LongestShot");
    const auto* keeper = rt().scene().findComponent<game::mission::ScoreManager>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_NEAR(keeper->missionLongestShot, distance, 3.0f) << "the leader's distance";
    EXPECT_EQ(shot, "最远一枪 " + std::to_string(static_cast<int>(std::floor(keeper->missionLongestShot))) + " 米");
    EXPECT_TRUE(shows("Canvas/CompletePanel/NewBest")) << "a fresh store has no best distance yet";
    const int left = static_cast<int>(controller->gameTime);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", left / 60, left % 60);
    EXPECT_EQ(text("Canvas/CompletePanel/TimeLeft"), std::string("剩余时间 ") + clock);
    EXPECT_FALSE(shows("Canvas/LevelDescPanel")) << "the briefing is put away";
    EXPECT_FALSE(shows("Canvas/ActionPanel")) << "the bullet-time caption is put away";
    EXPECT_TRUE(tookOver) << "the kill was in bullet time";
}

TEST_F(EndPanelSummary, TheFailedPanelSaysTheTimeRanOut) {
    start(3);
    controller->gameTime = 0.05f;
    runUntil([&] { return controller->isOutOfTime; }, 1.0f);
    host->run(3);
    ASSERT_TRUE(shows("Canvas/FailedPanel"));
    EXPECT_EQ(text("Canvas/FailedPanel/Reason"), "时间到了");
    EXPECT_EQ(text("Canvas/FailedPanel/Points"), "本关积分 +0");
    EXPECT_EQ(text("Canvas/FailedPanel/LongestShot"), "本关没有击杀");
    EXPECT_FALSE(shows("Canvas/CompletePanel"));
}

TEST_F(EndPanelSummary, TheFailedPanelSaysThePlayerWasKilled) {
    start(3);
    // What a last enemy shot leaves, reported to the controller as a hit reports it.
    controller->playerHP = -3.0f;
    host->run(4);
    ASSERT_TRUE(controller->isGameFailed);
    ASSERT_TRUE(shows("Canvas/FailedPanel"));
    EXPECT_EQ(text("Canvas/FailedPanel/Reason"), "你被击毙了");
}

bool hasChinese(const std::string& text) {
    for (char32_t c : engine::ui::decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

TEST_F(EndPanelSummary, OverseasTheSummaryReadsInEnglish) {
    game::ads::ADManager::startMarket = game::ads::gnhw::EN;
    start(3);
    controller->gameTime = 0.05f;
    runUntil([&] { return controller->isOutOfTime; }, 1.0f);
    host->run(3);
    game::ads::ADManager::startMarket.reset();
    ASSERT_TRUE(shows("Canvas/FailedPanel"));
    EXPECT_EQ(text("Canvas/FailedPanel/Reason"), "Out of time");
    EXPECT_EQ(text("Canvas/FailedPanel/Points"), "Points this mission +0");
    for (auto* label : rt().scene().findComponents<engine::ui::Label>()) {
        if (!label->object().activeInScene()) continue;
        EXPECT_FALSE(hasChinese(label->text)) << label->text;
    }
}

} // namespace end_panel_summary_test
