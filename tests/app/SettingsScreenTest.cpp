// The settings screen as a player meets it: opened from the main menu and from the pause panel,
// worked with clicks and the keyboard through the window's input, its changes taking effect in
// the mission at once and lasting in the store.
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ComfortSettings.h"
#include "game/core/InputAxes.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/PanelControl.h"
#include "game/frontend/SettingsPanel.h"
#include "game/mission/GameScript.h"
#include "game/mission/HPSliderScript.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace {

using game::frontend::SettingsPanel;
using Platform = engine::platform::Key;

class SettingsScreen : public ::testing::Test, public test::MissionSession {
protected:
    void startIn(int scene, int level = 1) {
        open(level);
        ASSERT_TRUE(host);
        driver = std::make_unique<test::MenuDriver>(*host);
        ASSERT_TRUE(rt().loadSceneNow(scene));
        host->run(30);
        panel = rt().scene().findComponent<SettingsPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void key(Platform k) {
        host->inputBridge().keyDown(k, false);
        host->run(2);
        host->inputBridge().keyUp(k);
        host->run(2);
    }
    std::string shown(int row) { return panel->values[static_cast<std::size_t>(row)]->text; }
    void pauseAndOpen() {
        game = rt().scene().findComponent<game::mission::GameScript>();
        ASSERT_NE(game, nullptr);
        key(Platform::Escape);
        ASSERT_TRUE(game->isPause);
        driver->press("open");
        ASSERT_TRUE(panel->isOpen());
    }

    std::unique_ptr<test::MenuDriver> driver;
    SettingsPanel* panel = nullptr;
    game::mission::GameScript* game = nullptr;
};

// From the main menu: the screen opens over it, its buttons step the values, every change is in
// the store at once, and the back key closes the screen without leaving the menu or quitting.
TEST_F(SettingsScreen, fromTheMenuStepsValuesStoresThemAndClosesOnBack) {
    startIn(game::core::kMenuScene);
    driver->press("open");
    ASSERT_TRUE(panel->isOpen());
    EXPECT_EQ(shown(SettingsPanel::LookSensitivity), "1.0");
    for (int i = 0; i < 3; ++i) driver->press("raise", engine::Value(int{SettingsPanel::LookSensitivity}));
    EXPECT_EQ(shown(SettingsPanel::LookSensitivity), "1.3");
    EXPECT_FLOAT_EQ(settings->getFloat(game::core::kLookSensitivity), 1.3f);
    driver->press("lower", engine::Value(int{SettingsPanel::KillCamera}));
    EXPECT_EQ(shown(SettingsPanel::KillCamera), "关") << "choices wrap round";
    EXPECT_EQ(settings->getInt(game::core::kKillCamera), 2);
    for (int i = 0; i < 12; ++i) driver->press("lower", engine::Value(int{SettingsPanel::MasterVolume}));
    EXPECT_EQ(shown(SettingsPanel::MasterVolume), "0%") << "numbers stop at their ends";
    EXPECT_FLOAT_EQ(rt().system<engine::AudioSystem>()->masterVolume(), 0.0f) << "heard at once";
    driver->press("raise", engine::Value(int{SettingsPanel::Sound}));
    EXPECT_EQ(settings->getInt(game::core::kGameSound, 7), 0) << "the design's own sound switch";

    auto* menu = rt().scene().findComponent<game::frontend::MenuScript>();
    key(Platform::Escape);
    EXPECT_FALSE(panel->isOpen());
    host->run(90);
    EXPECT_FALSE(menu->exitRequested()) << "the back key that closed the screen quit the game";
    EXPECT_FALSE(rt().quitRequested());

    driver->press("open");
    driver->press("restoreDefaults");
    EXPECT_EQ(game::core::readComfort(*settings), game::core::ComfortSettings{});
    EXPECT_EQ(settings->getInt(game::core::kGameSound, 7), 1);
    driver->press("close");
    EXPECT_FALSE(panel->isOpen());
}

// A player who opens the screen and changes nothing leaves the store as it was.
TEST_F(SettingsScreen, openedAndClosedStoresNothing) {
    startIn(game::core::kMenuScene);
    driver->press("open");
    driver->press("close");
    for (std::string_view k : {game::core::kLookSensitivity, game::core::kKillCamera, game::core::kMasterVolume,
                               game::core::kHudScale, game::core::kFrameRate, game::core::kGameSound})
        EXPECT_FALSE(settings->hasKey(k)) << k;
}

// Over the pause panel: the panel steps aside while the screen shows and comes back when it
// closes; the back key closes the screen and leaves the game paused.
TEST_F(SettingsScreen, fromThePausePanelAndBack) {
    startIn(game::core::kMissionScene);
    pauseAndOpen();
    engine::SceneObject* pausePanel = rt().scene().findComponent<game::frontend::PanelControl>()->levelPausePanel.get();
    ASSERT_NE(pausePanel, nullptr);
    EXPECT_FALSE(pausePanel->activeSelf());
    host->run(70); // past the back key's lock-out
    key(Platform::Escape);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(game->isPause) << "the back key that closed the screen resumed the mission";
    EXPECT_TRUE(pausePanel->activeSelf());
    host->run(70);
    driver->press("open");
    driver->press("close");
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_TRUE(game->isPause);
}

// Changes made over the pause panel hold in the mission at once: the HUD's size, the health
// bar's colours and the frame rate.
TEST_F(SettingsScreen, changesOverThePausePanelTakeEffectAtOnce) {
    startIn(game::core::kMissionScene);
    auto* hud = find("Canvas")->getComponent<engine::ui::Canvas>();
    const engine::Vec2 authored = hud->referenceResolution;
    pauseAndOpen();
    for (int i = 0; i < 10; ++i) driver->press("raise", engine::Value(int{SettingsPanel::HudScale}));
    EXPECT_EQ(shown(SettingsPanel::HudScale), "150%");
    EXPECT_EQ(hud->referenceResolution, authored) << "the screen on the HUD's canvas keeps its size while it shows";

    driver->press("raise", engine::Value(int{SettingsPanel::HealthColours}));
    driver->press("raise", engine::Value(int{SettingsPanel::FrameRate}));
    driver->press("close");
    host->run(1);
    EXPECT_FLOAT_EQ(hud->referenceResolution.x, authored.x / 1.5f) << "the HUD takes its size as the screen closes";
    EXPECT_FLOAT_EQ(hud->referenceResolution.y, authored.y / 1.5f);
    key(Platform::Escape); // lock-out: ignored
    host->run(70);
    key(Platform::Escape);
    ASSERT_FALSE(game->isPause);
    auto* screen = rt().system<engine::platform::Screen>();
    EXPECT_EQ(screen->targetFrameRate(), 0) << "the display's refresh";
    EXPECT_TRUE(screen->pacedVsync());
    auto* fill = find("Canvas/GamePanel/HPSlider/Fill Area/Fill");
    ASSERT_NE(fill, nullptr);
    const engine::Color c = fill->getComponent<engine::ui::Image>()->color;
    EXPECT_EQ(c, game::mission::HPSliderScript::kHealthySafe);
}

struct LookCase {
    const char* what;
    float look, scope;
    bool invert, scoped;
    engine::Vec2 factor; // on the design's look input, per axis
};

// The look answers to the options in the frame the mouse moves: the look sensitivity while the
// scope is down, the scoped one while it is up, and the vertical sign.
TEST_F(SettingsScreen, lookFollowsSensitivityScopeAndInversion) {
    const LookCase cases[] = {
        {"defaults", 1.0f, 1.0f, false, false, {1, 1}},
        {"faster look", 2.0f, 1.0f, false, false, {2, 2}},
        {"scope option unscoped", 1.0f, 0.5f, false, false, {1, 1}},
        {"slower scope", 2.0f, 0.5f, false, true, {0.5f, 0.5f}},
        {"inverted", 1.0f, 1.0f, true, false, {1, -1}},
        {"inverted scoped", 1.0f, 3.0f, true, true, {3, -3}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        open(3);
        ASSERT_TRUE(host);
        game::core::ComfortSettings comfort;
        comfort.lookSensitivity = c.look;
        comfort.scopeSensitivity = c.scope;
        comfort.invertLook = c.invert;
        game::core::storeComfort(*settings, comfort);
        ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
        seconds(2.0f);
        auto* gun = rt().scene().findComponent<game::weapon::Gun>();
        auto* look = rt().scene().findComponent<game::weapon::FPSController>();
        ASSERT_TRUE(gun && look);
        if (c.scoped) {
            host->inputBridge().pointerDown(engine::platform::PointerButton::Right, {640, 360});
            host->run(1);
            host->inputBridge().pointerUp(engine::platform::PointerButton::Right, {640, 360});
            host->run(3);
            ASSERT_TRUE(gun->Zooming);
        }
        // 10 pixels right and 10 up (the window counts y upwards).
        host->inputBridge().pointerMoved({650, 370}, {10, 10});
        host->run(1);
        const float unit = 10 * game::core::kMouseLookScale * 0.5f;
        EXPECT_FLOAT_EQ(look->mouseDirection.x, unit * c.factor.x);
        EXPECT_FLOAT_EQ(look->mouseDirection.y, unit * c.factor.y);
    }
}

} // namespace
