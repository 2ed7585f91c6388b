// The mission scene's panel control driven by the real mission controller: which panels each
// state shows, and when interstitials are asked for.
#include "game/core/SettingsKeys.h"
#include "tests/game/frontend/PanelScene.h"

#include <gtest/gtest.h>

namespace {

using game::ads::AdNetwork;
using paneltest::AdNetworkChoice;
using paneltest::PanelScene;

// Sets the controller's flags by hand and calls checkGamePanelControl directly. No frame runs
// between the two, so the controller gets no chance to change the flags before the panels are
// read.
TEST(PanelControl, EachControllerStateShowsItsPanels) {
    const struct {
        const char* name;
        bool finish, failed, outOfTime, pause, zooming;
        const char* shown;
    } cases[] = {
        {"playing, scope down", false, false, false, false, false, "GamePanel UnscopedPanel"},
        {"playing, scope raised", false, false, false, false, true, "GamePanel ScopedPanel"},
        {"paused", false, false, false, true, true, "PausePanel"},
        {"complete", true, false, false, true, false, "CompletePanel"},
        {"failed", false, true, false, true, false, "FailedPanel"},
        {"out of time", false, false, true, true, false, "FailedPanel"},
        {"complete and failed at once", true, true, false, true, false, "CompletePanel"},
        {"complete and out of time", true, false, true, false, true, "CompletePanel"},
        // The end flags win over the pause flag even before the controller forces the pause.
        {"failed, not yet paused", false, true, false, false, true, "FailedPanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene m;
        ASSERT_TRUE(m.start());
        m.h.frames(2);
        // Every panel up first, so a panel the state must hide shows up if it is left on.
        for (const std::string& name : paneltest::kPanelNames) m.find(name).setActive(true);
        game::mission::GameScript& gs = m.game();
        gs.isGameFinish = c.finish;
        gs.isGameFailed = c.failed;
        gs.isOutOfTime = c.outOfTime;
        gs.isPause = c.pause;
        // The paused row has the scope raised too and still expects PausePanel alone, so the pause
        // must outrank the scope.
        m.rifle().Zooming = c.zooming;
        m.panels().checkGamePanelControl();
        EXPECT_EQ(m.panelsShown(), c.shown);
        // kPanelNames leaves the briefing out, so panelsShown() would not notice it being switched
        // off; it needs this check of its own.
        EXPECT_TRUE(m.find("LevelDescPanel").activeSelf()) << "the briefing is not the panel control's";
    }
}

TEST(PanelControl, BackKeyPausesAndResumingWhileScopedShowsTheScopedPanels) {
    PanelScene m;
    ASSERT_TRUE(m.start());
    m.h.frames(2);
    m.pressBack();
    ASSERT_TRUE(m.game().isPause);
    EXPECT_EQ(m.panelsShown(), "PausePanel");

    // The scope goes up while the mission is paused, so resuming has to look at the rifle again.
    // The panels are read with no frame after unPause(), which must therefore bring them up to
    // date itself.
    m.rifle().Zooming = true;
    m.game().unPause();
    EXPECT_EQ(m.panelsShown(), "GamePanel ScopedPanel");

    // A second press within the back key's lock-out is ignored; after it, back pauses again.
    m.seconds(1.5f);
    m.pressBack();
    EXPECT_EQ(m.panelsShown(), "PausePanel");
}

TEST(PanelControl, TheScopedPanelFollowsWhicheverRifleIsActive) {
    PanelScene m;
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    // A second rifle in the holder: only the one active in the scene counts.
    engine::SceneObject& spare = m.h.scene().createObject("SpareRifle");
    spare.addComponent<game::core::RifleFields>()->Zooming = true;
    // Both rifles are active here, M24_Gun with its scope down and the spare with its scope up.
    // The control must stay with the rifle it already uses, which gives UnscopedPanel.
    m.panels().checkGamePanelControl();
    EXPECT_EQ(m.panelsShown(), "GamePanel UnscopedPanel");

    m.find("M24_Gun").setActive(false);
    m.panels().checkGamePanelControl();
    EXPECT_EQ(m.panelsShown(), "GamePanel ScopedPanel") << "the kept rifle went inactive, the active one is used";
}

// The count lives in the settings while the scene is rebuilt on each load. One start and two
// retries give 3, and moving to the next level makes 4: the count goes by scene loads, not by
// level.
TEST(PanelControl, EveryStartIsCountedAtOnceAndSurvivesReloads) {
    PanelScene m;
    ASSERT_TRUE(m.start());
    m.h.frames(1);
    EXPECT_EQ(m.h.settings().getInt(game::core::kMissionStartCount), 1);
    for (int start = 2; start <= 3; ++start) {
        m.game().retryButton();
        m.h.frames(2);
        EXPECT_EQ(m.builds, start);
        EXPECT_EQ(m.panels().reklamBasilacakMi, start);
        EXPECT_EQ(m.h.settings().getInt(game::core::kMissionStartCount), start);
    }
    // The next level reloads the scene too.
    m.game().gameNextButton();
    m.h.frames(2);
    EXPECT_EQ(m.game().level, 2);
    EXPECT_EQ(m.h.settings().getInt(game::core::kMissionStartCount), 4);
}

// The stored number is the count before this start, so 6 becomes the 7th start and brings an
// advert, 13 the 14th and 20 the 21st. Rows 5, 7 and 12 land right beside a multiple of seven.
TEST(PanelControl, EverySeventhStartAsksForAnAdvertFourSecondsIn) {
    const struct {
        int storedBefore;
        bool advert;
    } cases[] = {{5, false}, {6, true}, {7, false}, {12, false}, {13, true}, {20, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedBefore + 1);
        // Must be declared before the scene: locals are destroyed in reverse order, so the scene
        // goes first, while the recording plug-in is still installed.
        AdNetworkChoice network(AdNetwork::Startapp);
        PanelScene m;
        m.h.settings().setInt(game::core::kMissionStartCount, c.storedBefore);
        ASSERT_TRUE(m.start());
        // 3.9 s and then 0.2 s more bracket the four-second mark: nothing may show before it, and
        // by 4.1 s the advert must have come.
        m.seconds(3.9f);
        EXPECT_EQ(network.plugin.shown(), 0);
        m.seconds(0.2f);
        EXPECT_EQ(network.plugin.shown(), c.advert ? 1 : 0);
        m.seconds(10.0f);
        EXPECT_EQ(network.plugin.shown(), c.advert ? 1 : 0) << "one advert per start";
    }
}

TEST(PanelControl, TheSeventhStartReachedByRetryingAsksForItsAdvert) {
    AdNetworkChoice network(AdNetwork::Startapp);
    PanelScene m;
    m.h.settings().setInt(game::core::kMissionStartCount, 5);
    ASSERT_TRUE(m.start());
    // Five seconds is past the four-second mark, so a count of zero means the 6th start asked for
    // nothing, not that its advert is still to come.
    m.seconds(5.0f);
    EXPECT_EQ(network.plugin.shown(), 0) << "6th start";
    m.game().retryButton();
    m.seconds(3.9f);
    EXPECT_EQ(network.plugin.shown(), 0);
    m.seconds(0.2f);
    EXPECT_EQ(network.plugin.shown(), 1) << "7th start";
}

// Here the controller raises the end flag itself, once health, time or the enemies left reach 0.
// It is the first start of a fresh store, so no start advert can mix into the count.
TEST(PanelControl, AnEndedMissionAsksForOneAdvertAfterSevenTenthsOfASecond) {
    const struct {
        const char* name;
        void (*end)(game::mission::GameScript&);
        const char* shown;
    } cases[] = {
        {"failed", [](game::mission::GameScript& gs) { gs.playerHP = 0; }, "FailedPanel"},
        {"out of time", [](game::mission::GameScript& gs) { gs.gameTime = 0; }, "FailedPanel"},
        {"complete", [](game::mission::GameScript& gs) { gs.killTotalEnemy = 0; }, "CompletePanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdNetworkChoice network(AdNetwork::Startapp);
        PanelScene m;
        ASSERT_TRUE(m.start());
        m.seconds(0.5f);
        c.end(m.game());
        // One frame sets the end flag, the next shows the end panel and asks for the advert.
        m.h.frames(2);
        EXPECT_EQ(m.panelsShown(), c.shown);
        // Checks at about 0.6 s and 0.8 s after the end panel appeared bracket the 0.7 s delay.
        m.seconds(0.6f);
        EXPECT_EQ(network.plugin.shown(), 0);
        m.seconds(0.2f);
        EXPECT_EQ(network.plugin.shown(), 1);
        // The controller asks for the end panel every frame from now on.
        m.seconds(20.0f);
        EXPECT_EQ(network.plugin.shown(), 1);
        EXPECT_EQ(m.panelsShown(), c.shown);
        EXPECT_TRUE(m.game().isPause);
        EXPECT_FLOAT_EQ(m.h.runtime().clock().timeScale(), game::mission::GameScript::kEndFreeze)
            << "the world stands still behind the end panel, so the advert waits real seconds";
    }
}

// The plug-in's total runs on across reloads, so it must read 1 after the first load and 2 after
// the second. If the once-only mark outlived the scene, it would stay at 1.
TEST(PanelControl, EachSceneLoadHasItsOwnEndAdvert) {
    AdNetworkChoice network(AdNetwork::Startapp);
    PanelScene m;
    ASSERT_TRUE(m.start());
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        m.h.frames(1);
        m.game().playerHP = 0;
        m.seconds(2.0f);
        EXPECT_EQ(network.plugin.shown(), load);
        m.game().retryButton();
        m.h.frames(1);
        EXPECT_EQ(m.builds, load + 1);
    }
}

TEST(PanelControl, OnlyThePlugInNetworkCallsThePlugIn) {
    const std::vector<std::string> startCalls = {"initialise", "loadInterstitial"};
    const std::vector<std::string> advertCalls = {"showInterstitial", "loadInterstitial"};
    const struct {
        const char* name;
        AdNetwork network;
        bool plugin;
    } cases[] = {{"network 0", AdNetwork::Admob, false}, {"plug-in network", AdNetwork::Startapp, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is installed for both networks, so an empty call list for network 0 shows
        // that the plug-in was left alone, not that there was none to call.
        AdNetworkChoice network(c.network);
        PanelScene m;
        // The 7th start, so both the start advert and the end advert are asked for.
        m.h.settings().setInt(game::core::kMissionStartCount, 6);
        ASSERT_TRUE(m.start());
        m.h.frames(1);
        EXPECT_EQ(network.plugin.calls, c.plugin ? startCalls : std::vector<std::string>{});
        // 4.5 s lets the start advert at 4 s pass before the mission fails; the 1 s after that
        // covers the end advert's 0.7 s delay.
        m.seconds(4.5f);
        m.game().playerHP = 0;
        m.seconds(1.0f);
        std::vector<std::string> expected;
        if (c.plugin) {
            // The list comes to six calls in order: two at the start, then a show and a load of
            // the next one for each of the two adverts.
            expected = startCalls;
            for (int advert = 0; advert < 2; ++advert) expected.insert(expected.end(), advertCalls.begin(), advertCalls.end());
        }
        EXPECT_EQ(network.plugin.calls, expected);
        EXPECT_EQ(m.h.settings().getInt(game::core::kMissionStartCount), 7) << "the count runs whatever the network";
    }
}

TEST(PanelControl, WithoutAControllerBesideItNothingIsSwitched) {
    test::Headless h;
    engine::SceneObject* panel = nullptr;
    game::frontend::PanelControl* control = nullptr;
    h.load([&](engine::Scene& s) {
        panel = &s.createObject("PausePanel");
        control = s.createObject("Game").addComponent<game::frontend::PanelControl>();
        // Wiring the pause panel gives the control something it could switch, though no GameScript
        // is there to say whether it should show.
        control->levelPausePanel = panel;
    });
    h.frames(1);
    // Two calls on top of the frame, yet the missing controller may be logged just once, not once
    // per call.
    control->checkGamePanelControl();
    control->checkGamePanelControl();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(h.log().count("no GameScript on the same object"), 1);
}

} // namespace
