// The main menu driven through its scene: the points read-out, the states and their panels, the
// back key with its lock-out, the soldier's glide and rifles, and the loading bar.
#include "engine/core/Settings.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/SettingsKeys.h"
#include "tests/game/frontend/MenuScene.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <climits>

namespace {

using game::frontend::menuState;
using menutest::MenuScene;

TEST(MenuScript, PointsReadOutShowsTheStoredBalanceAsItIs) {
    const struct {
        bool stored;
        int points;
        const char* shown;
    } cases[] = {
        {false, 0, "0 积分"}, {true, 1250, "1250 积分"}, {true, -40, "-40 积分"}, {true, INT_MAX, "2147483647 积分"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        MenuScene m;
        if (c.stored) m.h.settings().setInt(game::core::kPoints, c.points);
        m.start();
        m.frames(1);
        EXPECT_EQ(m.label("Points").text, c.shown);
        // Points earned elsewhere show at the next step.
        m.h.settings().setInt(game::core::kPoints, 7);
        m.frames(1);
        EXPECT_EQ(m.label("Points").text, "7 积分");
    }
}

TEST(MenuScript, ChangePanelShowsThePanelOfEachState) {
    const struct {
        int m;
        menuState state;
        const char* shown;
    } cases[] = {{0, menuState::mainMenu, "main"},   {1, menuState::levelMenu, "levels"},
                 {2, menuState::storeMenu, "store"}, {3, menuState::loadingMenu, "loading"},
                 {4, menuState::mainMenu, "main"},   {-1, menuState::mainMenu, "main"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        MenuScene m;
        m.start();
        m.menu().changePanel(c.m);
        m.frames(1);
        EXPECT_EQ(m.menu().state(), c.state);
        EXPECT_EQ(m.panelsShown(), c.shown);
    }
}

TEST(MenuScript, OpeningTheLevelSelectionOrTheStoreAsksForAnAdvertHalfASecondLater) {
    const struct {
        int m;
        float delay;
    } cases[] = {{0, 0.0f}, {1, 0.5f}, {2, 0.5f}, {3, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m);
        MenuScene m;
        m.start();
        m.menu().changePanel(c.m);
        EXPECT_FLOAT_EQ(m.insertdelay(), c.delay);
    }
    // Back from a panel goes straight to the main menu: no advert.
    MenuScene m;
    m.start();
    m.menu().changePanel(2);
    m.frames(40);
    ASSERT_LE(m.insertdelay(), 0.0f) << "the first request ran out";
    m.pressBack();
    EXPECT_LE(m.insertdelay(), 0.0f);
}

TEST(MenuScript, ScreenNeverSleepsInTheMenu) {
    MenuScene m;
    auto& screen = m.h.runtime().addSystem(std::make_unique<engine::platform::Screen>());
    m.start();
    EXPECT_EQ(screen.sleepTimeout(), engine::platform::Screen::kNeverSleep);
}

TEST(MenuScript, BackKeyLeavesPanelsQuitsFromTheMainMenuAndIsHeededOnceASecond) {
    {
        SCOPED_TRACE("level selection and store go back to the main menu");
        for (int panel : {1, 2}) {
            MenuScene m;
            m.start();
            m.menu().changePanel(panel);
            m.frames(3);
            const float started = m.menu().startTime;
            m.pressBack();
            EXPECT_EQ(m.menu().state(), menuState::mainMenu);
            EXPECT_EQ(m.panelsShown(), "main");
            EXPECT_EQ(m.menu().startTime, started) << "straight back: the glide is not restarted";
            EXPECT_FALSE(m.h.runtime().quitRequested());
        }
    }
    {
        SCOPED_TRACE("the main menu quits");
        MenuScene m;
        m.start();
        m.pressBack();
        EXPECT_TRUE(m.menu().exitRequested());
        EXPECT_TRUE(m.h.runtime().quitRequested());
    }
    {
        SCOPED_TRACE("loading ignores it");
        MenuScene m;
        m.start();
        m.menu().changePanel(3);
        m.pressBack();
        EXPECT_EQ(m.menu().state(), menuState::loadingMenu);
        EXPECT_FALSE(m.menu().exitRequested());
    }
    {
        SCOPED_TRACE("a second press within the lock-out is dropped, one after it counts");
        MenuScene m;
        m.start();
        m.menu().changePanel(2);
        m.frames(1);
        m.pressBack();
        ASSERT_EQ(m.menu().state(), menuState::mainMenu);
        m.frames(20); // 0.42 s after the press
        m.pressBack();
        EXPECT_FALSE(m.menu().exitRequested()) << "pressed again within 1 s";
        m.frames(40); // 1.24 s after the first press
        m.pressBack();
        EXPECT_TRUE(m.menu().exitRequested());
    }
}

TEST(MenuScript, BackPressInAFrameWithoutAPhysicsStepIsNotLost) {
    // Window frames are shorter than a physics step; a press in a frame that ran no step counts
    // at the next one.
    MenuScene m({1, 1.0f / 120.0f, 0.02f});
    m.start();
    m.menu().changePanel(1);
    m.frames(2);
    int pressedAt = -1;
    for (int i = 0; i < 6 && m.menu().state() != menuState::mainMenu; ++i) {
        m.pressBack();
        pressedAt = i;
    }
    EXPECT_EQ(m.menu().state(), menuState::mainMenu) << "after " << pressedAt + 1 << " presses";
}

TEST(MenuScript, SoldierGlidesToEachSpotByTheStoreDistanceAndSnapsOntoIt) {
    MenuScene m;
    m.start();
    m.frames(2);
    engine::Transform& soldier = m.find("Soldier").transform();
    ASSERT_NEAR(engine::distance(soldier.position(), {0, 0, 0}), 0.0f, 1e-4f) << "starts on the main spot";

    m.menu().changePanel(1);
    float last = engine::distance(soldier.position(), {-3, 0, 0});
    bool eased = false;
    for (int i = 0; i < 400 && last > 0; ++i) {
        m.frames(1);
        const float now = engine::distance(soldier.position(), {-3, 0, 0});
        ASSERT_LE(now, last + 1e-5f) << "never moves away from the spot";
        eased = eased || (now > 0 && now < last);
        last = now;
    }
    EXPECT_TRUE(eased);
    EXPECT_NEAR(last, 0.0f, 1e-4f) << "arrived";
    // His turn is the spot's, at once.
    EXPECT_NEAR(soldier.localEulerAngles().y, 90.0f, 0.01f);

    // Each step covers the share t of the way left, t growing with the time since the change
    // over the distance to the store spot (5 m from the level spot, not the 3 m to the main
    // spot) as measured at the step before.
    m.menu().changePanel(0);
    const float start = m.menu().startTime;
    engine::Vec3 expected = soldier.position();
    float divisor = engine::distance(expected, {0, 0, 4});
    for (int i = 0; i < 12; ++i) {
        // A step runs at the physics clock of its start, one step before the frame's end.
        const auto stepTime = static_cast<float>(m.h.runtime().clock().gameTime());
        m.frames(1);
        const float t = std::clamp((stepTime - start) * 0.3f / divisor, 0.0f, 1.0f);
        divisor = engine::distance(expected, {0, 0, 4});
        expected = expected + (engine::Vec3{0, 0, 0} - expected) * t;
        ASSERT_NEAR(engine::distance(soldier.position(), expected), 0.0f, 1e-4f) << "step " << i;
    }
}

TEST(MenuScript, SoldierHoldsTheStoredRifleAndTheStoreShowsTheRifleOnDisplay) {
    MenuScene m;
    m.h.settings().setInt(game::core::kCurrentSniper, 3);
    m.start();
    m.frames(1);
    EXPECT_EQ(m.riflesShown(), "Body 3 Top 3");
    m.menu().changePanel(2);
    m.frames(2);
    EXPECT_EQ(m.riflesShown(), "Body 3 Top 3") << "the store opens on the rifle in use";
    m.store().buttonRLClick(true);
    m.frames(1);
    EXPECT_EQ(m.riflesShown(), "Body 4 Top 4");
    EXPECT_EQ(m.h.settings().getInt(game::core::kCurrentSniper), 3) << "flipping stores nothing";
    m.pressBack();
    m.frames(1);
    EXPECT_EQ(m.riflesShown(), "Body 3 Top 3") << "back on the main menu, the rifle in use again";
}

TEST(MenuScript, StoredRifleOutsideTheCatalogueShowsRifleZeroWithOneLogLine) {
    const struct {
        const char* name;
        void (*store)(engine::Settings&);
    } cases[] = {
        {"too large", [](engine::Settings& s) { s.setInt(game::core::kCurrentSniper, 5); }},
        {"negative", [](engine::Settings& s) { s.setInt(game::core::kCurrentSniper, -1); }},
        {"a string", [](engine::Settings& s) { s.setString(game::core::kCurrentSniper, "3"); }},
        {"a float", [](engine::Settings& s) { s.setFloat(game::core::kCurrentSniper, 2.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        c.store(m.h.settings());
        const std::string before = m.storeSnapshot();
        m.start();
        m.frames(30);
        EXPECT_EQ(m.riflesShown(), "Body 0 Top 0");
        EXPECT_EQ(m.h.log().count("MenuScript on \"Menu\": stored \"currentSniper\" is"), 1);
        // The store opens on rifle 0 and says so once too; nothing but the owned flags is written.
        m.menu().changePanel(2);
        m.frames(30);
        EXPECT_EQ(m.store().showSniper, 0);
        EXPECT_EQ(m.h.log().count("StoreScript on \"Menu\": stored \"currentSniper\" is"), 1);
        // Owned flags and unlock flags are written by the store and the level selection on any
        // first visit; nothing else is, the rifle in use least of all.
        EXPECT_EQ(menutest::withoutFlags(m.storeSnapshot()), menutest::withoutFlags(before));
    }
}

TEST(MenuScript, LoadingShowsTheLevelFillsTheBarAndThenLoadsTheMission) {
    MenuScene m;
    m.start();
    m.menu().LoadingLevel = 4;
    m.menu().changePanel(3);
    m.frames(1);
    EXPECT_EQ(m.label("LoadingLevel").text, "5");
    EXPECT_FALSE(m.find("PointsBox").activeSelf()) << "the points read-out goes while loading";
    // A bar of maximum 2 filled by 0.02 s a step: about 100 steps.
    int steps = 1;
    while (m.missionBuilds == 0 && steps < 200) {
        m.frames(1);
        ++steps;
    }
    EXPECT_EQ(m.missionBuilds, 1);
    EXPECT_NEAR(steps, 101, 2);
}

} // namespace
