// The key page of the settings screen through the window's input: a key chosen for an action is
// stored and used at once, a key another action holds or a fixed one is refused with a notice,
// Escape stops the wait, the defaults come back; and in the mission the game answers the keys
// chosen and no longer the old ones.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/core/InputAxes.h"
#include "game/core/KeyBindings.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/mission/GameScript.h"
#include "game/weapon/Gun.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using game::core::Action;
using game::frontend::KeyBindingsPanel;
using Platform = engine::platform::Key;

class KeyPage : public ::testing::Test, public test::MissionSession {
protected:
    void startIn(int scene, int level = 1) {
        open(level);
        ASSERT_TRUE(host);
        driver = std::make_unique<test::MenuDriver>(*host);
        ASSERT_TRUE(rt().loadSceneNow(scene));
        host->run(30);
        keys = rt().scene().findComponent<KeyBindingsPanel>();
        ASSERT_NE(keys, nullptr);
    }
    void tap(Platform k) {
        host->inputBridge().keyDown(k, false);
        host->run(2);
        host->inputBridge().keyUp(k);
        host->run(2);
    }
    void choose(Action a, Platform k) {
        driver->press("choose", engine::Value(static_cast<int>(a)));
        ASSERT_EQ(keys->awaited(), a);
        tap(k);
    }
    std::string shown(Action a) { return keys->keys[static_cast<std::size_t>(a)]->text; }
    std::string notice() { return keys->notice->text; }
    std::string stored(Action a) {
        return settings->getString(std::string("option.key.") + std::string(game::core::info(a).name), "-");
    }

    std::unique_ptr<test::MenuDriver> driver;
    KeyBindingsPanel* keys = nullptr;
};

TEST_F(KeyPage, givesFreeKeysAndRefusesTakenAndFixedOnesThenRestoresTheDefaults) {
    startIn(game::core::kMenuScene);
    driver->press("open");
    driver->press("openKeys");
    ASSERT_TRUE(keys->isOpen());
    EXPECT_EQ(shown(Action::Fire), "鼠标左键");
    EXPECT_EQ(shown(Action::Reload), "R");

    choose(Action::Fire, Platform::G);
    EXPECT_EQ(shown(Action::Fire), "G");
    EXPECT_EQ(stored(Action::Fire), "G");
    EXPECT_FALSE(keys->awaited());

    struct Refused {
        Action action;
        Platform key;
        const char* notice;
    };
    for (const Refused& r :
         {Refused{Action::Scope, Platform::G, "G 已用于开火"}, Refused{Action::Reload, Platform::M, "M 不能更改"},
          Refused{Action::Jump, Platform::Up, "Up 不能更改"}}) {
        SCOPED_TRACE(r.notice);
        const std::string before = shown(r.action);
        choose(r.action, r.key);
        EXPECT_EQ(notice(), r.notice);
        EXPECT_EQ(shown(r.action), before) << "nothing changed";
        EXPECT_EQ(stored(r.action), "-") << "nothing stored";
    }

    // Escape stops the wait for any action but the pause; the page stays.
    choose(Action::Run, Platform::Escape);
    EXPECT_FALSE(keys->awaited());
    EXPECT_TRUE(keys->isOpen());
    EXPECT_EQ(shown(Action::Run), "左 Shift");
    // The pause may move off Escape, and the back key follows at once.
    choose(Action::Pause, Platform::P);
    EXPECT_EQ(rt().system<engine::Input>()->backKey(), Key::P) << "in use at once";

    driver->press("restoreDefaultKeys");
    EXPECT_EQ(game::core::readKeyBindings(*settings), game::core::defaultKeyBindings());
    EXPECT_EQ(shown(Action::Fire), "鼠标左键");
    EXPECT_EQ(rt().system<engine::Input>()->backKey(), Key::Escape);

    // The back key leaves the page for the settings screen, not the menu.
    tap(Platform::Escape);
    EXPECT_FALSE(keys->isOpen());
    EXPECT_TRUE(find("Canvas/SettingsScreen")) << "the settings screen is back";
}

// In the mission the game answers the chosen keys: fire on G and not on the left button, the
// pause on P and not on Escape, walking forwards on I.
TEST_F(KeyPage, theMissionAnswersTheChosenKeys) {
    open(3);
    ASSERT_TRUE(host);
    ASSERT_EQ(game::core::bindKey(*settings, Action::Fire, Key::G), game::core::BindRefusal::None);
    ASSERT_EQ(game::core::bindKey(*settings, Action::Pause, Key::P), game::core::BindRefusal::None);
    ASSERT_EQ(game::core::bindKey(*settings, Action::WalkForward, Key::I), game::core::BindRefusal::None);
    ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
    seconds(2.0f);
    auto* game = rt().scene().findComponent<game::mission::GameScript>();
    auto* input = rt().system<engine::Input>();

    host->inputBridge().pointerDown(engine::platform::PointerButton::Left, {640, 360});
    host->run(2);
    host->inputBridge().pointerUp(engine::platform::PointerButton::Left, {640, 360});
    host->run(2);
    EXPECT_EQ(find("Bullet(Clone)"), nullptr) << "the left button no longer fires";
    tap(Platform::G);
    EXPECT_NE(find("Bullet(Clone)"), nullptr) << "G fires";

    host->inputBridge().keyDown(Platform::I, false);
    host->run(1);
    EXPECT_FLOAT_EQ(input->axis(game::core::kAxisVertical), 1.0f);
    host->inputBridge().keyUp(Platform::I);
    host->run(1);
    host->inputBridge().keyDown(Platform::W, false);
    host->run(1);
    EXPECT_FLOAT_EQ(input->axis(game::core::kAxisVertical), 0.0f) << "W walks no more";
    host->inputBridge().keyUp(Platform::W);

    tap(Platform::Escape);
    EXPECT_FALSE(game->isPause);
    tap(Platform::P);
    EXPECT_TRUE(game->isPause);
}

// A store edited by hand: a name that is no key, a fixed key, and two actions on one key read
// as the defaults, each said once.
TEST_F(KeyPage, readsABrokenStoreAsTheDefaults) {
    open(1);
    settings->setString("option.key.reload", "Banana");
    settings->setString("option.key.jump", "M");
    settings->setString("option.key.run", "F"); // hold breath's default
    settings->setInt("option.key.zoomIn", 4);
    engine::log::Capture log;
    const game::core::KeyBindings b = game::core::readKeyBindings(*settings);
    EXPECT_EQ(b.key(Action::Reload), Key::R);
    EXPECT_EQ(b.key(Action::Jump), Key::Space);
    EXPECT_EQ(b.key(Action::Run), Key::F) << "the player's choice stands";
    EXPECT_EQ(b.key(Action::HoldBreath), Key::None) << "its default is taken; no two actions share a key";
    EXPECT_EQ(b.key(Action::ZoomIn), Key::E);
    game::core::readKeyBindings(*settings);
    EXPECT_EQ(log.count("option.key."), 4) << "once each";
}

} // namespace
