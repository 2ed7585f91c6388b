/*
 * Drives the player's on-screen button handlers, the zoom slider and the raw input axes, and
 * checks what arrives in the input flags, the rifle, the look and the mover. Each test builds its
 * own rig, works a control, steps frames where the effect needs them, and reads the components
 * behind it. A handler writes its flag at once, so the flag tests run no frame between press and
 * check. The rifle, look and mover act on the flags during frames, and some flags are cleared
 * there while others last as long as the button is held. Tests that fire or reload start from
 * ReadyRig, which first waits until the rifle can shoot.
 */
#include "engine/core/MathUtil.h"
#include "engine/ui/UiEvent.h"
#include "tests/game/weapon/ControlsRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using controls_test::ControlsRig;
using game::weapon::CNcontrol;
using game::weapon::FPSInputController;
using game::weapon::Gun;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Member pointers let one loop press any button and read any flag without naming them.
struct FlagHandler {
    const char* name;
    void (CNcontrol::*handler)(bool);
    bool FPSInputController::*flag;
};

// Each flag may appear in one row only: the exclusivity test expects every row but the pressed one
// to read false, so a shared flag would fail it.
const FlagHandler kFlagHandlers[] = {
    {"fire", &CNcontrol::fire_Button, &FPSInputController::fire},
    {"open_zoom", &CNcontrol::open_zoom_Button, &FPSInputController::open_zoom},
    {"reload", &CNcontrol::reload_Button, &FPSInputController::reload},
    {"focus", &CNcontrol::focus_Button, &FPSInputController::focus},
    {"run", &CNcontrol::run_Button, &FPSInputController::run},
    {"switch_gun", &CNcontrol::switch_gun_Button, &FPSInputController::switch_gun},
    {"zoom_in", &CNcontrol::zoom_in_Button, &FPSInputController::zoom_in},
    {"zoom_out", &CNcontrol::zoom_out_Button, &FPSInputController::zoom_out},
};

bool finite(engine::Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// A rig whose rifle has started and is ready to fire.
struct ReadyRig {
    ReadyRig() : gun(*rig.rifles[0]) {
        // The first frame starts the components; only then does polling the rifle's state make
        // sense. untilReady gives up after 200 frames without failing.
        rig.frames();
        rig.untilReady(gun);
    }
    // Must stay declared before gun, because members are initialised in declaration order and gun
    // is bound to a rifle owned by this rig.
    ControlsRig rig;
    Gun& gun;
};

} // namespace

TEST(OnScreenControls, EachButtonWritesOnlyItsOwnFlag) {
    ControlsRig rig;
    for (const FlagHandler& button : kFlagHandlers) {
        SCOPED_TRACE(button.name);
        for (bool press : {true, false}) {
            (rig.controls->*button.handler)(press);
            // The expected value is true for the pressed button's own row during the press, and
            // false for all rows after the release.
            for (const FlagHandler& other : kFlagHandlers)
                EXPECT_EQ(rig.flags->*other.flag, &other == &button && press) << other.name;
        }
    }
}

TEST(OnScreenControls, WithoutThePlayerRootNoFlagIsWritten) {
    ControlsRig rig;
    rig.controls->_player_fps = nullptr;
    for (const FlagHandler& button : kFlagHandlers) (rig.controls->*button.handler)(true);
    rig.controls->zoomCountChange(12.0f);
    rig.controls->zoomQuit(true);
    for (const FlagHandler& button : kFlagHandlers) EXPECT_FALSE(rig.flags->*button.flag) << button.name;
    // 10 and 25 are the untouched starting values; had the 12 passed above gone through, it would
    // show here.
    EXPECT_FLOAT_EQ(rig.controls->zoomCount, 10.0f);
    EXPECT_FLOAT_EQ(rig.rifles[0]->ZoomFOVValue, 25.0f);
    EXPECT_FALSE(rig.rifles[0]->Zooming);
}

TEST(OnScreenControls, AnInactivePlayerRootTakesNoRunOrScopeCloseButStillTakesTheOthers) {
    ControlsRig rig;
    rig.frames();
    rig.rifles[0]->Zooming = true;
    // The components stay reachable through the rig's pointers, so the handlers can still be
    // called and their effect read.
    rig.player->setActive(false);
    rig.controls->run_Button(true);
    rig.controls->zoomQuit(false);
    rig.controls->fire_Button(true);
    EXPECT_FALSE(rig.flags->run);
    EXPECT_TRUE(rig.rifles[0]->Zooming);
    EXPECT_TRUE(rig.flags->fire);

    // With the root active again the same call works, so it was the inactive root that blocked it.
    // The argument becomes the new Zooming value: false closes the scope and true opens it.
    rig.player->setActive(true);
    rig.controls->zoomQuit(false);
    EXPECT_FALSE(rig.rifles[0]->Zooming);
    rig.controls->zoomQuit(true);
    EXPECT_TRUE(rig.rifles[0]->Zooming);
}

TEST(OnScreenControls, FirstUpdateFindsTheMainCamera) {
    ControlsRig rig;
    rig.frames();
    EXPECT_EQ(rig.controls->MainCameraObj.get(), &rig.camera->object());
}

TEST(InputFlags, FireWhileCoolingDownIsLostNotQueued) {
    ReadyRig r;
    Gun& gun = r.gun;
    // The count runs 5 loaded, 4 after the first shot, still 4 after the refused press, and 3
    // after a release and a new press.
    const int loaded = gun.AmmoIn;

    r.rig.controls->fire_Button(true); // held down from here on
    r.rig.frames();
    EXPECT_EQ(gun.AmmoIn, loaded - 1);
    EXPECT_EQ(gun.gunState, Gun::kCooldown);
    EXPECT_FALSE(r.rig.flags->fire) << "one press is one shot request";

    r.rig.controls->fire_Button(true); // a second press while cooling down
    r.rig.frames();
    EXPECT_FALSE(r.rig.flags->fire);
    // Waits out both the cooldown and the fire-rate gate; the five frames after it give a wrongly
    // queued request time to fire.
    r.rig.untilReady(gun);
    r.rig.frames(5);
    EXPECT_EQ(gun.AmmoIn, loaded - 1) << "neither the held button nor the refused press fired later";

    // Release and press both happen before the next frame, so the rifle sees only the final,
    // raised flag.
    r.rig.controls->fire_Button(false);
    r.rig.controls->fire_Button(true);
    r.rig.frames();
    EXPECT_EQ(gun.AmmoIn, loaded - 2);
}

TEST(InputFlags, AHeldScopeButtonTogglesOnce) {
    ReadyRig r;
    r.rig.controls->open_zoom_Button(true);
    // If the flag survived the frame that reads it, ten toggles would leave the scope closed
    // again.
    r.rig.frames(10);
    EXPECT_TRUE(r.gun.Zooming);
    EXPECT_FALSE(r.rig.flags->open_zoom);
    r.rig.controls->open_zoom_Button(false);
    r.rig.frames();
    EXPECT_TRUE(r.gun.Zooming);
    r.rig.controls->open_zoom_Button(true);
    r.rig.frames(3);
    EXPECT_FALSE(r.gun.Zooming);
}

TEST(InputFlags, AHeldReloadStartsAsSoonAsTheRifleIsReady) {
    ReadyRig r;
    Gun& gun = r.gun;
    r.rig.controls->fire_Button(true);
    r.rig.frames();
    ASSERT_EQ(gun.gunState, Gun::kCooldown);
    const int clip = gun.Clip;

    r.rig.controls->reload_Button(true);
    int waited = 0;
    // Stops on the first frame outside the cooldown, so the clip is compared after every frame
    // spent in it.
    for (; waited < 200; ++waited) {
        r.rig.frames();
        if (gun.gunState != Gun::kCooldown) break;
        ASSERT_EQ(gun.Clip, clip) << "a reload asked for while cooling down is not taken then";
    }
    // Guards the loop itself: leaving it at once would mean the clip check had hardly run.
    ASSERT_GT(waited, 10) << "the cooldown lasted a while";
    // Within one frame of the rifle becoming ready the held request is taken.
    if (gun.gunState == Gun::kReady) r.rig.frames();
    // Either state proves the request was taken; which one shows depends on how far the reload has
    // got by this frame.
    EXPECT_TRUE(gun.gunState == Gun::kReloadRequested || gun.gunState == Gun::kReloading) << gun.gunState;
    EXPECT_TRUE(r.rig.flags->reload) << "the flag lasts while the button is held";
}

TEST(InputFlags, TheZoomSliderSetsOnlyTheScopeOfTheRifleInHand) {
    ControlsRig rig(2);
    rig.frames();
    auto* slider = rig.h.scene().createObject("Zoom").addComponent<engine::ui::Slider>();
    // Raised so that the 20 and 30 used below lie within the slider's range.
    slider->setMaxValue(45.0f);
    // Bound the way the HUD scene binds it: by operation name.
    slider->onValueChanged.bindings.push_back({&rig.controls->object(), "", "zoomCountChange", {}});

    slider->setValue(20.0f);
    EXPECT_FLOAT_EQ(rig.controls->zoomCount, 20.0f);
    EXPECT_FLOAT_EQ(rig.rifles[0]->ZoomFOVValue, 20.0f);
    EXPECT_FLOAT_EQ(rig.rifles[1]->ZoomFOVValue, 25.0f);

    // From here the second rifle is in hand. The values 20, 30 and the initial 25 all differ, so a
    // write to the wrong rifle shows.
    rig.holder->SwitchGun();
    slider->setValue(30.0f);
    EXPECT_FLOAT_EQ(rig.rifles[1]->ZoomFOVValue, 30.0f);
    EXPECT_FLOAT_EQ(rig.rifles[0]->ZoomFOVValue, 20.0f);
}

TEST(InputFlags, AZoomValueThatIsNotANumberNeverReachesTheScope) {
    ControlsRig rig;
    rig.frames();
    for (float bad : {kNaN, kInf, -kInf}) {
        rig.controls->zoomCountChange(bad);
        EXPECT_FLOAT_EQ(rig.controls->zoomCount, 10.0f);
        EXPECT_FLOAT_EQ(rig.rifles[0]->ZoomFOVValue, 25.0f);
    }
    // The refused value is reported under the operation's name instead of vanishing silently.
    EXPECT_TRUE(rig.h.log().contains("zoomCountChange"));
}

TEST(InputFlags, ReleasingHoldBreathRestoresTheSwayNextFrame) {
    ControlsRig rig;
    rig.frames();
    rig.controls->focus_Button(true);
    rig.frames();
    EXPECT_FLOAT_EQ(rig.look->breathHolderValtarget, 0.0f);
    rig.frames(3);
    EXPECT_FLOAT_EQ(rig.look->breathHolderValtarget, 0.0f) << "held, it stays held";
    rig.controls->focus_Button(false);
    rig.frames();
    EXPECT_FLOAT_EQ(rig.look->breathHolderValtarget, 1.0f);
}

TEST(InputFlags, RunAndJumpReachTheMover) {
    ControlsRig rig;
    rig.frames();
    rig.controls->run_Button(true);
    rig.input->setButton(game::core::kButtonJump, true);
    rig.frames(3);
    // The look eases the boost back by a little every frame; the flag tops it up again.
    EXPECT_GT(rig.motor->boostMults, 1.65f);
    EXPECT_TRUE(rig.motor->inputJump);

    rig.controls->run_Button(false);
    rig.input->setButton(game::core::kButtonJump, false);
    // Releasing run does not drop the boost at once; it eases down frame by frame, so it gets 100
    // frames to fall below 1.2.
    rig.frames(100);
    EXPECT_LT(rig.motor->boostMults, 1.2f);
    EXPECT_FALSE(rig.motor->inputJump);
}

TEST(InputFlags, StickAxesDriveTheLookAndTheWalk) {
    ControlsRig rig;
    rig.frames();
    rig.input->setAxis(game::core::kAxisLookX, 0.4f);
    rig.input->setAxis(game::core::kAxisLookY, -0.6f);
    rig.input->setAxis(game::core::kAxisVertical, 1.0f);
    rig.frames();
    // The look takes half of the stick: 0.4 gives 0.2 and -0.6 gives -0.3.
    EXPECT_FLOAT_EQ(rig.look->mouseDirection.x, 0.2f);
    EXPECT_FLOAT_EQ(rig.look->mouseDirection.y, -0.3f);
    EXPECT_EQ(rig.look->direction, engine::Vec3(0, 0, 1));
    EXPECT_GT(rig.motor->inputMoveDirection.length(), 0.99f);
}

TEST(InputFlags, TheGameAsksForSixtyFramesPerSecond) {
    ControlsRig rig;
    rig.frames();
    EXPECT_EQ(rig.screen->targetFrameRate(), 60);
}

TEST(InputFlags, BrokenOrHugeAxisValuesLeaveTheViewFiniteAndWithinItsPitchLimits) {
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> feed;
    };
    // Builds a feeder that puts the same value on all four axes; v is captured by copy because the
    // feeder outlives this call.
    const auto sticks = [](float v) {
        return [v](engine::Input& in) {
            for (auto axis : {game::core::kAxisLookX, game::core::kAxisLookY, game::core::kAxisHorizontal,
                              game::core::kAxisVertical})
                in.setAxis(axis, v);
        };
    };
    const Case cases[] = {
        {"not a number", sticks(kNaN)},
        {"infinite", sticks(kInf)},
        {"minus infinite", sticks(-kInf)},
        {"huge mouse flick",
         [](engine::Input& in) {
             in.mouseMotion({1e38f, -1e38f});
         }},
        {"huge mouse flick the other way",
         [](engine::Input& in) {
             in.mouseMotion({-3e38f, 3e38f});
         }},
        {"mouse motion that overflows when summed",
         [](engine::Input& in) {
             // Each motion is finite, but 3e38 + 3e38 exceeds the largest float, about 3.4e38, and
             // becomes infinite.
             in.mouseMotion({3e38f, 3e38f});
             in.mouseMotion({3e38f, 3e38f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsRig rig;
        rig.frames();
        for (int frame = 0; frame < 30; ++frame) {
            // Fed again before every frame, so errors that only build up in the accumulated angles
            // also surface.
            c.feed(*rig.input);
            rig.frames();
            const game::weapon::FPSController& look = *rig.look;
            ASSERT_TRUE(std::isfinite(look.mouseDirection.x) && std::isfinite(look.mouseDirection.y));
            ASSERT_TRUE(std::isfinite(look.rotationX) && std::isfinite(look.rotationXtemp));
            ASSERT_TRUE(std::isfinite(look.rotationY) && std::isfinite(look.rotationYtemp));
            ASSERT_GE(look.rotationY, look.minimumY);
            ASSERT_LE(look.rotationY, look.maximumY);
            ASSERT_TRUE(finite(rig.player->transform().localRotation()));
            ASSERT_TRUE(finite(rig.camera->transform().rotation()));
            ASSERT_TRUE(rig.camera->transform().position().isFinite());
            ASSERT_TRUE(std::isfinite(rig.camera->fieldOfView));
            ASSERT_TRUE(rig.motor->inputMoveDirection.isFinite());
            // Both walk axes at full would give a length of about 1.41, so this also checks the
            // limit to unit length; the extra 0.0001 allows for rounding.
            ASSERT_LE(rig.motor->inputMoveDirection.length(), 1.0001f);
        }
        // The camera still looks no steeper than the pitch limit plus the (absent) kick.
        const float pitch =
            std::asin(engine::clamp(rig.camera->transform().forward().y, -1.0f, 1.0f)) * engine::kRadToDeg;
        // Half a degree covers rounding. The clamp above keeps asin from returning NaN when
        // forward().y rounds just past 1.
        EXPECT_LE(std::fabs(pitch), rig.look->maximumY + 0.5f);
    }
}
