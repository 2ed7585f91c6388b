// The player rig of the generated mission scene, driven through the same inputs a player uses.
#include "app/host/GameHost.h"
#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/InputAxes.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionHost.h"
#include "tests/app/ScreenPress.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using game::weapon::Gun;

// GoogleTest makes a new fixture for each test, so every test starts from its own settings, host
// and freshly loaded level 3 with rifle 2. `input`, `gun` and `controls` are borrowed from the
// running host and its scene, and are not to be used once that scene is replaced.
class PlayerRig : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the order of settingsAtLevel(): component classes are registered first, then the
        // settings are opened and filled, and only then is the scene loaded. The level and rifle
        // must be stored before loading, because the scene picks them up as it starts.
        app::registerAllComponents(engine::Registry::global());
        settings = engine::platform::SettingsStore::open(folder / "settings.db");
        settings->setInt(game::core::kLevel, 3);
        settings->setInt(game::core::kCurrentSniper, 2);
        host = test::missionHost(*settings);
        ASSERT_TRUE(host);
        ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
        input = rt().system<engine::Input>();
        // Thirty frames let the scene's components start and pass on their opening values, such as
        // the zoom slider's to the rifle.
        seconds(0.5f);
        gun = rt().scene().findComponent<Gun>();
        ASSERT_NE(gun, nullptr);
        controls = rt().scene().findComponent<game::weapon::CNcontrol>();
        ASSERT_NE(controls, nullptr);
    }

    engine::Runtime& rt() { return host->runtime(); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.05 s gives 3 frames.
    void seconds(float s) { host->run(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::SceneObject* find(std::string_view path) { return rt().scene().findByName(path); }
    engine::Camera& mainCamera() { return *find("Player/Gun/Main Camera")->getComponent<engine::Camera>(); }
    /// A finger on the middle of the control at `path` for a moment, then lifted.
    void touch(std::string_view path) {
        engine::SceneObject* control = find(path);
        ASSERT_NE(control, nullptr) << path << " is on screen";
        const engine::Vec2 middle = test::screenMiddle(rt(), *control);
        // Unlike tap(), this goes through the input system, so the control must really be on
        // screen and reachable. Both calls pass the same 7, so the lift belongs to the finger put
        // down, and the frames after each call let the interface see the press and then the
        // release.
        input->touchBegan(7, middle);
        seconds(0.05f);
        input->touchEnded(7, middle);
        seconds(0.05f);
    }
    // Calls a press handler directly, holding it for three frames. No frame runs after the
    // release, so a test reads the state just as the shot or zoom left it.
    void tap(void (game::weapon::CNcontrol::*handler)(bool)) {
        (controls->*handler)(true);
        seconds(0.05f);
        (controls->*handler)(false);
    }

    // Members are destroyed in reverse order: the host goes first, then the settings it points to,
    // then the folder that holds their file. Keep this order when adding members.
    test::TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    engine::Input* input = nullptr;
    Gun* gun = nullptr;
    game::weapon::CNcontrol* controls = nullptr;
};

TEST_F(PlayerRig, TheChosenRifleIsInHandWithItsHandling) {
    EXPECT_NE(find("Player/Gun/Main Camera/GunCamera/M24_Gun/Rig/Rifle_Marksman"), nullptr);
    // Only the chosen rifle is active, and find() gives null for the others.
    EXPECT_EQ(find("Player/Gun/Main Camera/GunCamera/M24_Gun/Rig/Rifle_Light"), nullptr);
    EXPECT_EQ(gun->AmmoIn, 5);
    EXPECT_FLOAT_EQ(gun->CooldownTime, 0.6f);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 28.5f) << "the slider's opening value reached the rifle";
    EXPECT_EQ(find("Canvas/GamePanel/AmmoText")->getComponent<engine::ui::Label>()->text, "5");
}

TEST_F(PlayerRig, FiringKicksTheViewAndCountsCartridgesUntilTheBoltRefills) {
    const auto* look = rt().scene().findComponent<game::weapon::FPSController>();
    tap(&game::weapon::CNcontrol::fire_Button);
    EXPECT_EQ(gun->AmmoIn, 4);
    EXPECT_GT(look->stunY, 1.0f) << "the shot kicked the view";
    // The first shot left 4 cartridges, so these four empty the rifle. The wait of 1 s is longer
    // than the cooldown of 0.6 s, so no tap comes too early to fire.
    for (int shot = 0; shot < 4; ++shot) {
        seconds(1.0f);
        tap(&game::weapon::CNcontrol::fire_Button);
    }
    seconds(2.0f);
    EXPECT_EQ(gun->AmmoIn, 5) << "after the last cartridge the bolt cycle refilled the rifle";
    EXPECT_EQ(gun->Clip, 10);
    EXPECT_EQ(gun->gunState, Gun::kReady);
}

// The rifle in hand is a model the clips move: a shot kicks it and lights the muzzle with a puff
// of smoke left behind, the bolt cycle lifts and draws the bolt with the right hand on it, a
// reload drops the magazine under the left hand.
TEST_F(PlayerRig, TheRifleInHandFlashesSmokesAndWorksItsBoltAndMagazine) {
    const std::string model = "Player/Gun/Main Camera/GunCamera/M24_Gun/Rig/Rifle_Marksman";
    auto* flash = find(model + "/Flash/Core")->getComponent<engine::MeshRenderer>();
    engine::Transform& rig = find("Player/Gun/Main Camera/GunCamera/M24_Gun/Rig")->transform();
    engine::Transform& bolt = find(model + "/Bolt")->transform();
    engine::Transform& hand = find(model + "/HandRight")->transform();
    engine::Transform& magazine = find(model + "/Magazine")->transform();
    EXPECT_FALSE(flash->enabled()) << "no flash before a shot";
    // Rest poses are taken before the shot; the movements below are measured as distances from
    // them.
    const engine::Vec3 boltRest = bolt.localPosition(), handRest = hand.localPosition();
    const float magazineRest = magazine.localPosition().y;

    // With a single cartridge this shot empties the rifle, which is what sets off the bolt cycle
    // watched below. It also keeps the held trigger from firing twice.
    gun->AmmoIn = 1;
    controls->fire_Button(true);
    bool flashed = false;
    float kick = 0.0f;
    // The flash and the kick are short, so they are sampled on each of these 12 frames (0.2 s)
    // instead of once at the end. The kick goes towards negative z, hence the minimum.
    for (int frame = 0; frame < 12; ++frame) {
        host->run(1);
        flashed = flashed || flash->enabled();
        kick = std::min(kick, rig.localPosition().z);
    }
    controls->fire_Button(false);
    EXPECT_TRUE(flashed) << "the shot lit the muzzle";
    EXPECT_LT(kick, -0.03f) << "the shot kicked the rifle back";
    EXPECT_NE(find("GunSmoke(Clone)"), nullptr) << "smoke drifts from the muzzle";
    EXPECT_FALSE(flash->enabled()) << "the flash is gone a moment later";

    float lift = 0.0f, drawn = 0.0f, handMoved = 0.0f;
    // Follows the bolt for 2.5 s and keeps the largest value of each movement, because the bolt is
    // home again by the end. The absolute angle accepts a turn either way, while `drawn` grows
    // only when the bolt moves towards smaller z.
    for (int frame = 0; frame < 150; ++frame) {
        host->run(1);
        lift = std::max(lift, std::abs(bolt.localRotation().euler().z));
        drawn = std::max(drawn, boltRest.z - bolt.localPosition().z);
        handMoved = std::max(handMoved, distance(hand.localPosition(), handRest));
    }
    EXPECT_EQ(gun->AmmoIn, 5) << "the bolt cycle ran";
    EXPECT_GT(lift, 45.0f) << "the bolt was turned up";
    EXPECT_GT(drawn, 0.05f) << "and drawn back";
    EXPECT_GT(handMoved, 0.05f) << "by the right hand";
    EXPECT_NEAR(bolt.localPosition().z, boltRest.z, 1e-3f) << "and is home again";

    float dropped = 0.0f;
    // The rifle is full again at this point, and the reload must still play. The 120 frames give
    // it 2 s, and `dropped` grows as the magazine sinks below its rest height.
    controls->reload_Button(true);
    for (int frame = 0; frame < 120; ++frame) {
        host->run(1);
        dropped = std::max(dropped, magazineRest - magazine.localPosition().y);
    }
    controls->reload_Button(false);
    EXPECT_GT(dropped, 0.15f) << "the magazine came out for the reload";
}

TEST_F(PlayerRig, TheScopeZoomsTheMainCameraAndTheSliderClosesIt) {
    tap(&game::weapon::CNcontrol::open_zoom_Button);
    EXPECT_TRUE(gun->Zooming);
    // The camera is given a second to reach the new angle, and the check allows half a degree for
    // what is left of the move.
    seconds(1.0f);
    EXPECT_NEAR(mainCamera().fieldOfView, 28.5f, 0.5f);
    EXPECT_NE(find("Canvas/ScopedPanel"), nullptr);
    EXPECT_EQ(find("Canvas/UnscopedPanel"), nullptr) << "the walk stick and its buttons are not behind the scope";
    EXPECT_EQ(find("Player/Gun/Main Camera/GunCamera/M24_Gun/Rig/Rifle_Marksman/Stock"), nullptr)
        << "the rifle hides at a narrow view";
    EXPECT_EQ(find("Canvas/ScopedPanel/ZoomText")->getComponent<engine::ui::Label>()->text, "5x");

    auto* slider = find("Canvas/ScopedPanel/ZoomSlider")->getComponent<engine::ui::Slider>();
    // Slider values are fields of view, so smaller means closer. 12 asks for more zoom than this
    // rifle has, and the rifle stops at 15.
    slider->setValue(12.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 15.0f) << "the marksman rifle zooms to 10x at most";
    EXPECT_EQ(find("Canvas/ScopedPanel/ZoomText")->getComponent<engine::ui::Label>()->text, "10x");

    // Widening the view to 40 lowers the scope. Afterwards the slider reads 38.8, not the 40 it
    // was given, and the camera returns to its 60 degrees.
    slider->setValue(40.0f);
    seconds(1.0f);
    EXPECT_FALSE(gun->Zooming);
    EXPECT_FLOAT_EQ(slider->value(), 38.8f);
    EXPECT_NEAR(mainCamera().fieldOfView, 60.0f, 0.5f);
    EXPECT_EQ(find("Canvas/ScopedPanel"), nullptr);
    EXPECT_NE(find("Canvas/UnscopedPanel"), nullptr);

    // Raised and lowered by its button, the scope takes its own panel with it every time, so the
    // hold-breath button never sits on the walk stick.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The same button raises and lowers the scope. The second round checks that raising it
        // still swaps the panels after it has been lowered once.
        touch("Canvas/GamePanel/ScopeButton");
        seconds(0.5f);
        EXPECT_TRUE(gun->Zooming);
        EXPECT_NE(find("Canvas/ScopedPanel/BreathButton"), nullptr);
        EXPECT_EQ(find("Canvas/UnscopedPanel/WalkStick"), nullptr);
        touch("Canvas/GamePanel/ScopeButton");
        seconds(0.5f);
        EXPECT_FALSE(gun->Zooming);
        EXPECT_EQ(find("Canvas/ScopedPanel/BreathButton"), nullptr);
        EXPECT_NE(find("Canvas/UnscopedPanel/WalkStick"), nullptr);
    }
}

TEST_F(PlayerRig, TheSticksTurnAndWalkThePlayer) {
    engine::SceneObject* player = find("Player");
    const engine::Vec3 start = player->transform().position();
    input->setAxis(game::core::kAxisVertical, 1.0f);
    input->setAxis(game::core::kAxisLookX, 0.4f);
    seconds(1.0f);
    // An axis keeps its value until it is set again, so both are put back to zero, and half a
    // second is left for the player to come to rest before measuring.
    input->setAxis(game::core::kAxisVertical, 0.0f);
    input->setAxis(game::core::kAxisLookX, 0.0f);
    seconds(0.5f);
    EXPECT_GT((player->transform().position() - start).length(), 1.0f) << "walked";
    const auto* look = rt().scene().findComponent<game::weapon::FPSController>();
    EXPECT_GT(look->rotationX, 30.0f) << "turned right";
    EXPECT_LT(std::abs(player->transform().position().y - start.y), 0.3f) << "stays on the ground";
}

// Every comparison with NaN is false, so a simple range check can let it through, and once added
// to an angle or position it never leaves. 1e30 is finite but far beyond any real stick. The pitch
// must also stay within 60 degrees either way.
TEST_F(PlayerRig, BrokenStickValuesLeaveTheViewFinite) {
    input->setAxis(game::core::kAxisLookY, std::nanf(""));
    input->setAxis(game::core::kAxisLookX, 1e30f);
    input->setAxis(game::core::kAxisHorizontal, std::nanf(""));
    seconds(1.0f);
    const auto* look = rt().scene().findComponent<game::weapon::FPSController>();
    EXPECT_TRUE(std::isfinite(look->rotationX));
    EXPECT_TRUE(std::isfinite(look->rotationY));
    EXPECT_LE(std::abs(look->rotationY), 60.0f);
    const engine::Vec3 p = find("Player")->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(PlayerRig, TheMouseAndKeysPressTheSameHandlers) {
    input->keyDown(engine::Key::MouseRight);
    seconds(0.05f);
    input->keyUp(engine::Key::MouseRight);
    seconds(0.05f);
    EXPECT_TRUE(gun->Zooming);
    // Read after the scope is up, so the check covers the left button's single shot alone.
    const int before = gun->AmmoIn;
    input->keyDown(engine::Key::MouseLeft);
    seconds(0.05f);
    input->keyUp(engine::Key::MouseLeft);
    seconds(0.05f);
    EXPECT_EQ(gun->AmmoIn, before - 1);
    // The scope is still raised, at 28.5 degrees: 28.5 - 3 * 2 = 22.5, which is above the rifle's
    // limit of 15 and so is not cut off.
    input->wheel({0, 3});
    seconds(0.05f);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 22.5f) << "three wheel steps away zoom in by 2 degrees each";
}

} // namespace
