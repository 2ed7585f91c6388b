// The end of a mission in the generated mission scene, through the whole game: the end panel, the
// clock behind it, and its buttons pressed on screen.
#include "engine/input/Input.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "tests/app/MissionPlay.h"
#include "tests/app/ScreenPress.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class EndPanel : public test::MissionPlay {
protected:
    /// A left click on the control at `path`, the mouse held for a few frames.
    void click(const std::string& path) {
        engine::SceneObject* control = find(path);
        ASSERT_NE(control, nullptr) << path << " is on screen";
        auto* input = rt().system<engine::Input>();
        input->pointerMoved(test::screenMiddle(rt(), *control));
        input->keyDown(engine::Key::MouseLeft);
        host->run(3);
        input->keyUp(engine::Key::MouseLeft);
        host->run(2);
    }

    /// The fastest the clock ran over `frames` frames.
    float fastestOver(int frames) {
        float fastest = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            rt().step();
            fastest = std::max(fastest, rt().clock().timeScale());
        }
        return fastest;
    }
};

struct MissionEnd {
    const char* name;
    int level;
    const char* panel;
    const char* button;
    friend void PrintTo(const MissionEnd& end, std::ostream* out) { *out << end.name; }
};

class EndPanelClock : public EndPanel, public ::testing::WithParamInterface<MissionEnd> {};

// The world stands still behind an end panel, even when the last kill was in bullet time (whose
// camera would otherwise ease the clock back to normal speed), and the scene the panel's button
// opens runs at normal speed again.
TEST_P(EndPanelClock, TheWorldStandsStillBehindItUntilItsButtonLeavesTheMission) {
    const MissionEnd& c = GetParam();
    start(c.level);
    if (c.level == 2) {
        // The style that holds the hit longest: slowed to 0.01 for 3 s, then back to 1.
        action->RandomIndex = false;
        action->PresetIndex = 3;
        engine::SceneObject* leader = visibleTarget("Adam(Clone)", "Head");
        ASSERT_NE(leader, nullptr) << "level 2 shows its leader";
        holdStill(*leader);
        aimAt(leader->findChild("Head")->transform().position());
        fire();
        runUntil([&] { return controller->isGameFinish; }, 20.0f);
        ASSERT_TRUE(controller->isGameFinish);
        EXPECT_TRUE(tookOver) << "the last kill was in bullet time";
    } else {
        controller->gameTime = 0.05f;
        runUntil([&] { return controller->isOutOfTime; }, 1.0f);
        ASSERT_TRUE(controller->isOutOfTime);
    }
    host->run(2);
    const std::string panel = "Canvas/" + std::string(c.panel);
    ASSERT_NE(find(panel), nullptr) << "the end panel shows";
    // Longer than any slow motion of the bullet-time camera.
    EXPECT_LE(fastestOver(5 * 60), game::mission::GameScript::kEndFreeze);
    EXPECT_NE(find(panel), nullptr);

    click(panel + "/" + c.button);
    host->run(2);
    EXPECT_EQ(rt().clock().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rt().clock().physicsStep(), 0.02f);
    if (c.level == 2) {
        const auto* again = rt().scene().findComponent<game::mission::GameScript>();
        ASSERT_NE(again, nullptr) << "the mission again";
        EXPECT_FALSE(again->isGameFinish);
        EXPECT_EQ(again->level, 2);
    } else {
        EXPECT_NE(find("Canvas/MainPanel"), nullptr) << "the menu scene is up, on its main panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndPanelClock,
                         ::testing::Values(MissionEnd{"LeaderShotInSlowMotionThenRetry", 2, "CompletePanel",
                                                      "RetryButton"},
                                           MissionEnd{"OutOfTimeThenMenu", 3, "FailedPanel", "MenuButton"}),
                         [](const ::testing::TestParamInfo<MissionEnd>& end) { return std::string(end.param.name); });

} // namespace
