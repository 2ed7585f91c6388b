// The road through the generated menu, played as a player would from a fresh store: the first
// level won by the bot, back to the menu, the level selection and the store, and a second
// mission played with the rifle bought.
#include "app/bot/Autoplay.h"
#include "app/bot/MenuPilot.h"
#include "engine/core/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/RifleFields.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/frontend/AdHelperCalls.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"
#include "game/mission/GameScript.h"
#include "game/mission/gameSniperActive.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace menu_road_test {

using game::frontend::MenuScript;
using game::frontend::menuState;

constexpr int kMissionFrames = 60 * 150;

struct Road {
    Road() {
        app::registerAllComponents(engine::Registry::global());
        settings = engine::platform::SettingsStore::open(folder.path() / "settings.db");
        host = test::missionHost(*settings);
        // The whole mission scene: the road goes on past the six levels of the tests' small one
        // until the points pay for a rifle.
        host->runtime().setSceneFile(game::core::kMissionScene, SNIPER_MISSION_SCENE);
        host->runtime().addSystem(std::make_unique<app::Autoplay>());
        driver = std::make_unique<test::MenuDriver>(*host);
    }
    engine::Runtime& rt() { return host->runtime(); }
    bool inMission() { return rt().scene().buildIndex() == game::core::kMissionScene; }
    bool inMenu() { return rt().scene().buildIndex() == game::core::kMenuScene; }
    /// Plays the mission now loaded to its end with the bot and one more frame.
    game::mission::GameScript* playMission() {
        auto* gs = rt().scene().findComponent<game::mission::GameScript>();
        if (!gs) return nullptr;
        driver->runUntil([&] { return gs->isGameFinish || gs->isGameFailed || gs->isOutOfTime; }, kMissionFrames);
        host->run(2);
        return gs;
    }
    /// From the main menu through the level selection into level `index`'s mission.
    void startLevel(int index) {
        driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
        driver->chooseLevel(index);
        ASSERT_TRUE(driver->runUntil([&] { return inMission(); }, 60 * 5)) << "the loading bar led nowhere";
    }
    std::string snapshot() {
        std::string out;
        for (auto key : {game::core::kLevel, game::core::kLevelControl, game::core::kPoints, game::core::kCurrentSniper,
                         game::core::kSniperBought})
            out += std::string(key) + "=" + settings->getString(key) + "/" + std::to_string(settings->getInt(key, -9)) +
                   " ";
        return out;
    }

    test::TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<test::MenuDriver> driver;
};

TEST(MenuRoad, FreshStoreWinsLevelOneReturnsAndBuysARifleOnceThePointsSuffice) {
    Road r;
    ASSERT_TRUE(r.rt().loadSceneNow(game::core::kMenuScene));
    // The publisher's start logo covers the menu for its first 2.5 s.
    r.host->run(60 * 3);
    ASSERT_NE(r.driver->menu(), nullptr);

    r.startLevel(0);
    EXPECT_EQ(r.settings->getInt(game::core::kLevel), 1);
    game::mission::GameScript* gs = r.playMission();
    ASSERT_NE(gs, nullptr);
    ASSERT_TRUE(gs->isGameFinish) << "the bot wins level 1";
    // Entry 0 forced by the level selection, entry 1 unlocked by the win: 02 24 00 00 00 03 00 00 00 00.
    EXPECT_EQ(r.settings->getString(game::core::kLevelControl), "AiQAAAADAAAAAA==");
    const int points = r.settings->getInt(game::core::kPoints);
    EXPECT_GT(points, 0);

    r.driver->press("menuButton");
    ASSERT_TRUE(r.driver->runUntil([&] { return r.inMenu(); }, 10));
    r.host->run(3);
    r.driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
    EXPECT_TRUE(r.driver->levelLooksOpen(0));
    EXPECT_TRUE(r.driver->levelLooksOpen(1));
    EXPECT_FALSE(r.driver->levelLooksOpen(2));
    const std::string before = r.snapshot();
    r.driver->chooseLevel(2);
    r.host->run(10);
    EXPECT_EQ(r.snapshot(), before) << "a locked level stores nothing";
    EXPECT_EQ(r.driver->menu()->state(), menuState::levelMenu);
    if (game::frontend::adhelper::present(r.rt().scene())) {
        EXPECT_EQ(r.driver->notice(), "关卡未解锁");
    }

    // The store, back through the main menu.
    r.driver->press("changePanel", engine::Value(MenuScript::kMainPanel));
    r.host->run(3);
    r.driver->press("changePanel", engine::Value(MenuScript::kStorePanel));
    r.host->run(3);
    r.driver->flipTo(1);
    ASSERT_LT(points, 1000) << "one mission's points do not buy rifle 1";
    r.driver->press("buyButton");
    EXPECT_EQ(r.settings->getInt(game::core::kPoints), points);
    EXPECT_EQ(r.settings->getInt(game::core::kCurrentSniper), 0);
    if (game::frontend::adhelper::present(r.rt().scene())) {
        EXPECT_EQ(r.driver->notice(), "积分不足");
    }

    // More missions from the menu until the points suffice: the bot's pilot plays them and
    // hands the controls back on the main menu.
    r.driver->press("changePanel", engine::Value(MenuScript::kMainPanel));
    auto& pilot = r.rt().addSystem(std::make_unique<app::MenuPilot>(app::MenuPilotOptions{false, 0}));
    ASSERT_TRUE(r.driver->runUntil(
        [&] {
            const MenuScript* menu = r.inMenu() ? r.driver->menu() : nullptr;
            return menu && menu->state() == menuState::mainMenu && r.settings->getInt(game::core::kPoints) > 1000;
        },
        kMissionFrames * 12))
        << "after " << pilot.missionsPlayed() << " missions, " << r.settings->getInt(game::core::kPoints) << " points";
    pilot.setActive(false);
    EXPECT_TRUE(pilot.allWon());

    const int balance = r.settings->getInt(game::core::kPoints);
    r.driver->press("changePanel", engine::Value(MenuScript::kStorePanel));
    r.host->run(3);
    r.driver->flipTo(1);
    r.driver->press("buyButton");
    EXPECT_EQ(r.settings->getInt(game::core::kPoints), balance - 1000);
    EXPECT_EQ(r.settings->getInt(game::core::kCurrentSniper), 1);
    EXPECT_EQ(game::core::getBoolArray(*r.settings, game::core::kSniperBought, false, 5),
              (std::vector<bool>{true, true, false, false, false}));
    r.driver->press("selectButtonClick");
    r.host->run(3);
    EXPECT_EQ(r.driver->menu()->state(), menuState::mainMenu);

    // The next mission is played with rifle 1's handling.
    int next = 0;
    while (next < 35 && game::core::getBoolArray(*r.settings, game::core::kLevelControl, false, 36)[next + 1]) ++next;
    r.startLevel(next);
    r.host->run(3);
    auto* chosen = r.rt().scene().findComponent<game::mission::gameSniperActive>();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->currentSniper, 1);
    auto* rifle = chosen->object().getComponent<game::core::RifleFields>();
    ASSERT_NE(rifle, nullptr);
    ASSERT_GT(chosen->rateList.size(), 1u);
    EXPECT_FLOAT_EQ(rifle->FireRate, chosen->rateList[1]);
    EXPECT_FLOAT_EQ(rifle->MouseSensitive, chosen->sensvity[1]);
    EXPECT_TRUE(chosen->sniper[1].get() && chosen->sniper[1].get()->activeSelf()) << "rifle 1's model in hand";
    gs = r.playMission();
    ASSERT_NE(gs, nullptr);
    EXPECT_TRUE(gs->isGameFinish);
}

} // namespace menu_road_test
