// A game controller, made in software and read through SDL's own game-controller code as a real
// one is: plugged in and pulled out while the game runs, its sticks reaching the look and the
// walk in the frame they are read, its triggers and buttons working the rifle, a rumble with
// each shot, and the menus and panels worked with the D-pad, A and B.
#include "engine/input/Input.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/VirtualGamepad.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/InputAxes.h"
#include "game/frontend/MenuScript.h"
#include "game/mission/GameScript.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::platform::PadAxis;
using engine::platform::PadButton;
using engine::platform::VirtualGamepad;

class Gamepad : public ::testing::Test, public test::MissionSession {
protected:
    void start(int scene, int level = 3) {
        open(level);
        ASSERT_TRUE(host);
        pad = VirtualGamepad::attach();
        ASSERT_NE(pad, nullptr) << "SDL makes virtual pads";
        ASSERT_TRUE(rt().loadSceneNow(scene));
        seconds(2.0f);
        input = rt().system<engine::Input>();
        ASSERT_EQ(input->padsConnected(), 1);
    }
    void push(PadButton b) {
        pad->setButton(b, true);
        host->run(2);
        pad->setButton(b, false);
        host->run(2);
    }

    std::unique_ptr<VirtualGamepad> pad;
    engine::Input* input = nullptr;
};

struct StickCase {
    float push;
    float look; // the look's input that frame, in axis units
};

// The right stick reaches the look in the very frame the pad is read, through the dead zone and
// the squared response; the left stick walks.
TEST_F(Gamepad, sticksReachTheLookAndTheWalkInTheFrameTheyAreRead) {
    start(game::core::kMissionScene);
    auto* look = rt().scene().findComponent<game::weapon::FPSController>();
    ASSERT_NE(look, nullptr);
    const float full = game::core::kPadLookScale * 0.5f;
    const float half = (0.5f - game::core::kPadLookDeadZone) / (1 - game::core::kPadLookDeadZone);
    for (const StickCase& c :
         {StickCase{0.1f, 0.0f}, StickCase{0.5f, full * half * half}, StickCase{1.0f, full}, StickCase{-1.0f, -full}}) {
        SCOPED_TRACE(c.push);
        pad->setAxis(PadAxis::RightX, c.push);
        host->run(1);
        EXPECT_NEAR(look->mouseDirection.x, c.look, 1e-4f);
    }
    pad->setAxis(PadAxis::RightX, 0);
    pad->setAxis(PadAxis::RightY, -1.0f); // pushed up
    host->run(1);
    EXPECT_NEAR(look->mouseDirection.y, full, 1e-4f) << "up looks up";
    pad->setAxis(PadAxis::RightY, 0);
    pad->setAxis(PadAxis::LeftY, -1.0f);
    host->run(1);
    EXPECT_NEAR(input->axis(game::core::kAxisVertical), 1.0f, 1e-4f) << "up walks forwards";
    pad->setAxis(PadAxis::LeftY, 0);
}

// The right trigger fires (and the pad rumbles with the shot), the left one raises the scope,
// Start pauses, and A on the focused Resume button plays on.
TEST_F(Gamepad, triggersFireAndScopeStartPausesAndThePanelsAreWorkedWithThePad) {
    start(game::core::kMissionScene);
    auto* gun = rt().scene().findComponent<game::weapon::Gun>();
    auto* game = rt().scene().findComponent<game::mission::GameScript>();
    pad->setAxis(PadAxis::RightTrigger, 1.0f);
    host->run(3);
    pad->setAxis(PadAxis::RightTrigger, 0.0f);
    host->run(2);
    EXPECT_NE(find("Bullet(Clone)"), nullptr) << "the trigger fired";
    EXPECT_EQ(pad->rumbles(), 1) << "and the pad kicked";

    pad->setAxis(PadAxis::LeftTrigger, 1.0f);
    host->run(3);
    pad->setAxis(PadAxis::LeftTrigger, 0.0f);
    host->run(3);
    EXPECT_TRUE(gun->Zooming);

    push(PadButton::Start);
    ASSERT_TRUE(game->isPause);
    seconds(1.1f); // the back key's lock-out
    auto* ui = engine::ui::UiSystem::find(rt());
    push(PadButton::DpadDown);
    ASSERT_NE(ui->focused(), nullptr) << "the first step shows the focus";
    EXPECT_EQ(ui->focused()->object().name(), "ResumeButton");
    push(PadButton::A);
    EXPECT_FALSE(game->isPause) << "A pressed Resume";
    EXPECT_EQ(ui->focused(), nullptr) << "no focus while playing";
}

// In the menu the D-pad moves among the main buttons, A presses, B goes back.
TEST_F(Gamepad, worksTheMenu) {
    start(game::core::kMenuScene);
    auto* menu = rt().scene().findComponent<game::frontend::MenuScript>();
    auto* ui = engine::ui::UiSystem::find(rt());
    push(PadButton::DpadDown);
    ASSERT_NE(ui->focused(), nullptr);
    EXPECT_EQ(ui->focused()->object().name(), "LevelsButton");
    push(PadButton::DpadDown);
    EXPECT_EQ(ui->focused()->object().name(), "StoreButton");
    push(PadButton::A);
    host->run(3);
    EXPECT_EQ(menu->state(), game::frontend::menuState::storeMenu);
    push(PadButton::B);
    host->run(3);
    EXPECT_EQ(menu->state(), game::frontend::menuState::mainMenu);
    EXPECT_FALSE(menu->exitRequested());
}

// Pulled out mid-press: the press is let go; plugged in again: the pad plays on.
TEST_F(Gamepad, canBePulledOutAndPluggedInWhileTheGameRuns) {
    start(game::core::kMissionScene);
    pad->setButton(PadButton::X, true);
    host->run(2);
    EXPECT_TRUE(input->keyHeld(engine::Key::PadX));
    pad.reset();
    host->run(2);
    EXPECT_EQ(input->padsConnected(), 0);
    EXPECT_FALSE(input->keyHeld(engine::Key::PadX)) << "nothing stays held";
    pad = VirtualGamepad::attach();
    ASSERT_NE(pad, nullptr);
    host->run(2);
    EXPECT_EQ(input->padsConnected(), 1);
    EXPECT_EQ(rt().system<engine::platform::Gamepads>()->connected(), 1);
    pad->setButton(PadButton::A, true);
    host->run(1);
    EXPECT_TRUE(input->keyHeld(engine::Key::PadA));
}

} // namespace
