/*
 * Checks how the weapon holder collects its rifles, chooses the one in hand and forwards requests
 * to it. Each test builds a ControlsRig, optionally changing the scene through a callback, and
 * then runs a frame before using the holder, because its list and current rifle are set up in the
 * first update. From there the tests call the holder directly or go through key and button input.
 * The holder's own view (GunIndex, CurrentGun) is compared with the state of the rig's rifles, so
 * a holder that updates one without the other is noticed.
 */
#include "tests/game/weapon/ControlsRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using controls_test::ControlsRig;
using game::weapon::Gun;

namespace {

/// Which rifles are in hand: their indices among the rig's rifles.
std::vector<int> inHand(const ControlsRig& rig) {
    // Both the rifle's flag and its object's own active state have to be on. Indices come out
    // ascending, so comparing with a one-element list also proves that no second rifle is out.
    std::vector<int> out;
    for (std::size_t i = 0; i < rig.rifles.size(); ++i)
        if (rig.rifles[i]->Active && rig.rifles[i]->object().activeSelf()) out.push_back(static_cast<int>(i));
    return out;
}

} // namespace

TEST(WeaponHolder, FirstUpdateTakesTheActiveRiflesAndHandsThemTheMainCamera) {
    // The callback runs while the scene is being set up, before the first update. The field of
    // view must be 70 by then, since the rifles' fovTemp is expected to carry it.
    ControlsRig rig(2, [](engine::Scene& s, engine::SceneObject& player) {
        engine::SceneObject* eye = player.findChild("Main Camera");
        eye->getComponent<engine::Camera>()->fieldOfView = 70.0f;
        engine::SceneObject& spare = s.createObject("Spare", eye);
        spare.addComponent<Gun>();
        spare.setActive(false);
    });
    rig.frames();

    // The size is asserted, not just expected, because the loop below indexes the list.
    ASSERT_EQ(rig.holder->Guns.size(), 2u) << "the rifle on an inactive object is not taken";
    for (std::size_t i = 0; i < 2; ++i) {
        const Gun* gun = rig.holder->Guns[i].get();
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(gun->object().name(), "Rifle" + std::to_string(i));
        EXPECT_EQ(gun->NormalCamera.get(), rig.camera);
        EXPECT_FLOAT_EQ(gun->fovTemp, 70.0f);
    }
    EXPECT_EQ(rig.holder->GunIndex, 0);
    EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[0]);
    EXPECT_EQ(inHand(rig), std::vector<int>{0});
}

// A list that is already filled stops the holder from collecting rifles itself: Rifle1 stays out
// although it is in the scene. Index 0 is Rifle2, the next is Rifle0, and a further switch wraps
// back to Rifle2.
TEST(WeaponHolder, AListFromTheSceneIsKeptInItsOwnOrder) {
    ControlsRig rig(3, [](engine::Scene&, engine::SceneObject& player) {
        auto* holder = player.getComponent<game::weapon::GunHanddle>();
        for (const char* name : {"Main Camera/Rifle2", "Main Camera/Rifle0"})
            holder->Guns.emplace_back(player.findChild(name)->getComponent<Gun>());
    });
    rig.frames();
    ASSERT_EQ(rig.holder->Guns.size(), 2u);
    EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[2]);
    EXPECT_FALSE(rig.rifles[0]->Active);
    rig.holder->SwitchGun();
    EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[0]);
    EXPECT_FALSE(rig.rifles[2]->Active);
    rig.holder->SwitchGun();
    EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[2]);
}

// Starting from index 0, three rifles give 1, 2, 0, 1. With a single rifle the switch lands on the
// same one, so it is put away and taken out again within one call.
TEST(WeaponHolder, SwitchingStepsToTheNextRifleAndWraps) {
    struct Case {
        int rifles;
        std::vector<int> afterEachSwitch;
    };
    for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{2, {1, 0}}, Case{1, {0, 0}}}) {
        SCOPED_TRACE(c.rifles);
        ControlsRig rig(c.rifles);
        rig.frames();
        for (int expected : c.afterEachSwitch) {
            // The reference is taken before the switch, because CurrentGun changes during it. With
            // one rifle it names the same object before and after.
            Gun& before = *rig.holder->CurrentGun;
            before.Zoom();
            ASSERT_TRUE(before.Zooming);
            rig.holder->SwitchGun();
            EXPECT_EQ(rig.holder->GunIndex, expected);
            EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[static_cast<std::size_t>(expected)]);
            EXPECT_EQ(inHand(rig), std::vector<int>{expected});
            // Even a rifle switched back into hand comes out unscoped.
            EXPECT_FALSE(before.Zooming);
            EXPECT_FALSE(rig.holder->CurrentGun->Zooming);
            rig.frames();
        }
    }
}

// Three rifles make 0 to 2 valid, so 3 and -1 lie just outside on either side.
TEST(WeaponHolder, AnIndexOutsideTheListPutsEveryRifleAwayAndKeepsTheCurrentOne) {
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        ControlsRig rig(3);
        rig.frames();
        // Moving to rifle 1 first makes the kept index distinguishable from the starting value 0.
        rig.holder->SwitchGun(1);
        rig.holder->SwitchGun(index);
        EXPECT_TRUE(inHand(rig).empty());
        EXPECT_EQ(rig.holder->GunIndex, 1);
        EXPECT_EQ(rig.holder->CurrentGun.get(), rig.rifles[1]);
    }
}

// With the camera disabled, neither stepping on nor an index outside the list has an effect; with
// it enabled, index 5 would put both rifles away. Once it is back on, the next switch goes from 0
// to 1, so the ignored calls left nothing behind.
TEST(WeaponHolder, RiflesStayAsTheyAreWhileTheMainCameraIsOff) {
    ControlsRig rig(2);
    rig.frames();
    rig.camera->setEnabled(false);
    rig.holder->SwitchGun();
    rig.holder->SwitchGun(5);
    EXPECT_EQ(rig.holder->GunIndex, 0);
    EXPECT_EQ(inHand(rig), std::vector<int>{0});
    rig.camera->setEnabled(true);
    rig.holder->SwitchGun();
    EXPECT_EQ(inHand(rig), std::vector<int>{1});
}

TEST(WeaponHolder, AHugeIndexFromTheSceneWrapsToTheFirstRifle) {
    ControlsRig rig(2);
    rig.frames();
    // This is the largest 32-bit int: adding one to it before checking the range would be signed
    // overflow, which is undefined.
    rig.holder->GunIndex = 2147483647;
    rig.holder->SwitchGun();
    EXPECT_EQ(rig.holder->GunIndex, 0);
    EXPECT_EQ(inHand(rig), std::vector<int>{0});
}

TEST(WeaponHolder, QSwitchesOncePerPress) {
    ControlsRig rig(3);
    rig.frames();
    rig.input->keyDown(engine::Key::Q);
    rig.frames(4);
    EXPECT_EQ(rig.holder->GunIndex, 1) << "holding Q is one switch";
    rig.input->keyUp(engine::Key::Q);
    // A frame has to pass with the key up, so that the following keyDown counts as a new press.
    rig.frames();
    rig.input->keyDown(engine::Key::Q);
    rig.frames();
    EXPECT_EQ(rig.holder->GunIndex, 2);
}

TEST(WeaponHolder, RequestsGoToTheRifleInHandOnly) {
    ControlsRig rig(2);
    rig.frames();
    // Rifle 1 is chosen so that requests sent to the first rifle by mistake would show up on the
    // other one.
    rig.holder->SwitchGun(1);
    rig.frames();
    Gun& inHandGun = *rig.rifles[1];
    Gun& other = *rig.rifles[0];

    rig.holder->ZoomAdjust(1);
    rig.holder->ZoomAdjust(1);
    rig.holder->ZoomAdjust(-1);
    rig.holder->OffsetAdjust({2, -3});
    rig.holder->ZoomToggle();
    EXPECT_EQ(inHandGun.IndexZoom, 2);
    EXPECT_TRUE(inHandGun.Zooming);
    EXPECT_EQ(inHandGun.Offset, engine::Vec2(2, -3));
    EXPECT_EQ(other.IndexZoom, 0);
    EXPECT_FALSE(other.Zooming);
    EXPECT_EQ(other.Offset, engine::Vec2());

    // Holding breath ends up at the look controller, not at the rifle: its breath target drops to
    // the given value.
    rig.holder->HoldBreath(0.0f);
    EXPECT_FLOAT_EQ(rig.look->breathHolderValtarget, 0.0f);
}

TEST(WeaponHolder, WithoutRiflesEveryRequestIsIgnored) {
    ControlsRig rig(0);
    rig.frames();
    EXPECT_TRUE(rig.holder->Guns.empty());
    EXPECT_FALSE(rig.holder->CurrentGun);
    rig.holder->Shoot();
    rig.holder->Zoom();
    rig.holder->ZoomToggle();
    rig.holder->Reload();
    rig.holder->ZoomAdjust(1);
    rig.holder->OffsetAdjust({1, 1});
    rig.holder->HoldBreath(0.0f);
    rig.holder->SwitchGun();
    // The button only raises a flag; the frames that follow have to clear it. Left standing, it
    // would still be waiting as an old request.
    rig.controls->fire_Button(true);
    rig.frames(2);
    EXPECT_EQ(rig.holder->GunIndex, 0);
    // The target is still 1, so without a rifle the breath request never reaches the look
    // controller, unlike in the test above.
    EXPECT_FLOAT_EQ(rig.look->breathHolderValtarget, 1.0f);
    EXPECT_FALSE(rig.flags->fire) << "the request is consumed even with nothing to fire";
}
