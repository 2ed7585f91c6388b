// Loading a mission from the generated menu, as a player does: the loading panel shows the game's
// title, its bar and a hint for the chosen level, and once the mission shows no loading notice is
// left on its screen.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LoadingTip.h"
#include "game/frontend/MenuScript.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::frontend::LoadingTip;

struct Loading : ::testing::Test {
    /// The menu of a fresh store.
    void startMenu() {
        session.open(1);
        ASSERT_TRUE(session.host);
        driver = std::make_unique<test::MenuDriver>(*session.host);
        ASSERT_TRUE(session.rt().loadSceneNow(game::core::kMenuScene));
        session.host->run(3);
    }
    std::string label(const std::string& path) {
        engine::SceneObject* o = session.find(path);
        EXPECT_NE(o, nullptr) << path << " shows";
        return o ? o->getComponent<engine::ui::Label>()->text : std::string();
    }

    /// Opens the level selection, chooses the first level and waits for the loading panel.
    void chooseFirstLevel() {
        driver->press("changePanel", engine::Value(game::frontend::MenuScript::kLevelPanel));
        driver->chooseLevel(0);
        ASSERT_NE(session.find("Canvas/LoadingPanel"), nullptr);
    }

    test::MissionSession session;
    std::unique_ptr<test::MenuDriver> driver;
};

TEST_F(Loading, ThePanelShowsTheTitleTheBarAndAHintThenTheMissionShowsNoLoadingNotice) {
    startMenu();
    chooseFirstLevel();
    EXPECT_EQ(label("Canvas/LoadingPanel/Title"), "狙击任务");
    EXPECT_EQ(label("Canvas/LoadingPanel/Tip"), std::string(LoadingTip::tip(0)));
    auto* bar = session.find("Canvas/LoadingPanel/LoadingBar")->getComponent<engine::ui::Slider>();
    const float start = bar->value();
    session.host->run(30);
    EXPECT_GT(bar->value(), start) << "the bar fills";

    ASSERT_TRUE(driver->runUntil([&] { return session.rt().scene().buildIndex() == game::core::kMissionScene; }, 300));
    session.host->run(2);
    for (auto* shown : session.rt().scene().findComponents<engine::ui::Label>()) {
        if (!shown->object().activeInScene()) continue;
        EXPECT_EQ(shown->text.find("加载"), std::string::npos) << shown->object().name() << ": " << shown->text;
    }
}

} // namespace
