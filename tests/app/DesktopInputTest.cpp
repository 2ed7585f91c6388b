// The mouse and keys in the generated mission scene, as a player meets them on the desktop: the
// events go into the input system as the window reports them, and the real HUD takes them.
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/mission/GameScript.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionHost.h"
#include "tests/app/ScreenPress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Key;
using game::weapon::Gun;

class DesktopInput : public ::testing::Test, public test::MissionSession {
protected:
    void SetUp() override {
        open(3);
        ASSERT_TRUE(host);
        ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
        input = rt().system<engine::Input>();
        // Past the opening fade and the first rifle's first second.
        seconds(2.0f);
        gun = rt().scene().findComponent<Gun>();
        game = rt().scene().findComponent<game::mission::GameScript>();
        look = rt().scene().findComponent<game::weapon::FPSController>();
        ASSERT_TRUE(gun && game && look);
    }

    /// A key held for a few frames.
    void press(Key key) {
        input->keyDown(key);
        host->run(3);
        input->keyUp(key);
        host->run(3);
    }
    /// Down and up between two frames, as a quick click can fall.
    void quickPress(Key key) {
        input->keyDown(key);
        input->keyUp(key);
        host->run(3);
    }
    void pointAt(const std::string& path) {
        engine::SceneObject* control = find(path);
        ASSERT_NE(control, nullptr) << path << " is on screen";
        input->pointerMoved(test::screenMiddle(rt(), *control));
        host->run(1);
    }
    void pause() {
        press(Key::Escape);
        ASSERT_TRUE(game->isPause);
        // The back key is locked out for a second after each press.
        seconds(1.1f);
    }
    bool locked() { return rt().system<engine::platform::Screen>()->cursorLocked(); }
    bool shotFired() { return find("Bullet(Clone)") != nullptr; }

    engine::Input* input = nullptr;
    Gun* gun = nullptr;
    game::mission::GameScript* game = nullptr;
    game::weapon::FPSController* look = nullptr;
};

// The pointer is free on every panel; no click there, held or quick, on a button or beside one,
// reaches the rifle, not even the click on Resume in the frame the pause panel goes away.
TEST_F(DesktopInput, APanelClickNeverFiresTheRifle) {
    EXPECT_TRUE(locked()) << "playing";
    pause();
    EXPECT_FALSE(locked()) << "paused";
    pointAt("Canvas/PausePanel/Title");
    press(Key::MouseLeft);
    quickPress(Key::MouseLeft);
    press(Key::MouseRight);
    EXPECT_FALSE(shotFired());
    EXPECT_FALSE(gun->Zooming);
    EXPECT_TRUE(game->isPause);

    pointAt("Canvas/PausePanel/ResumeButton");
    quickPress(Key::MouseLeft);
    EXPECT_FALSE(game->isPause) << "the quick click resumed";
    host->run(5);
    EXPECT_FALSE(shotFired()) << "and did not fire";
    EXPECT_TRUE(locked());

    pause();
    pointAt("Canvas/PausePanel/ResumeButton");
    press(Key::MouseLeft);
    EXPECT_FALSE(game->isPause);
    host->run(5);
    EXPECT_FALSE(shotFired());

    game->gameTime = 0.0f;
    host->run(3);
    ASSERT_NE(find("Canvas/FailedPanel"), nullptr);
    EXPECT_FALSE(locked()) << "on the failed panel";
    pointAt("Canvas/FailedPanel/Title");
    press(Key::MouseLeft);
    quickPress(Key::MouseLeft);
    EXPECT_FALSE(shotFired());
}

// A free mouse only points; the view turns with the mouse only while the pointer is locked, and
// the movement that arrives as the window takes the pointer back does not turn it either.
TEST_F(DesktopInput, TheMouseTurnsTheViewOnlyWhileThePointerIsLocked) {
    const float before = look->rotationX;
    input->mouseMotion({200, 0});
    host->run(10);
    EXPECT_GT(look->rotationX, before + 1.0f) << "playing, the mouse turns the view";

    pause();
    const float turned = look->rotationX;
    for (int frame = 0; frame < 10; ++frame) {
        input->mouseMotion({300, 120});
        host->run(1);
    }
    seconds(0.5f);
    EXPECT_NEAR(look->rotationX, turned, 0.01f) << "paused, it does not";

    pointAt("Canvas/PausePanel/ResumeButton");
    input->keyDown(Key::MouseLeft);
    host->run(2);
    input->keyUp(Key::MouseLeft);
    host->run(1);
    ASSERT_FALSE(game->isPause);
    // The next frame's motion is still the free pointer's; in the frame after, the window moves
    // the hidden cursor to its middle as it locks it, which reads as a jump.
    input->mouseMotion({-40, 10});
    host->run(1);
    input->mouseMotion({-500, 300});
    seconds(0.5f);
    EXPECT_NEAR(look->rotationX, turned, 0.01f) << "resuming does not jerk the view";
    input->mouseMotion({200, 0});
    host->run(10);
    EXPECT_GT(look->rotationX, turned + 1.0f) << "then the mouse turns the view again";
}

// Down and up between two frames count as a press and a release: a quick click fires, a quick
// right click raises the scope, and a second one lowers it.
TEST_F(DesktopInput, AQuickClickFiresAndAQuickRightClickScopes) {
    quickPress(Key::MouseRight);
    EXPECT_TRUE(gun->Zooming);
    const int before = gun->AmmoIn;
    quickPress(Key::MouseLeft);
    EXPECT_TRUE(shotFired());
    EXPECT_EQ(gun->AmmoIn, before - 1);
    seconds(1.5f);
    if (!gun->Zooming) quickPress(Key::MouseRight); // the bolt or bullet time may have lowered it
    ASSERT_TRUE(gun->Zooming);
    quickPress(Key::MouseRight);
    EXPECT_FALSE(gun->Zooming);
}

// The wheel and the zoom keys work the zoom slider while scoped and nothing while unscoped, so
// they can never leave the slider at its top, where it closes the scope as soon as it is raised.
TEST_F(DesktopInput, TheWheelAndZoomKeysZoomOnlyWhileScoped) {
    ASSERT_EQ(find("Canvas/ScopedPanel/ZoomSlider"), nullptr) << "unscoped";
    input->wheel({0, -10});
    host->run(2);
    for (int i = 0; i < 10; ++i) press(Key::C);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 28.5f);

    press(Key::MouseRight);
    seconds(1.0f);
    EXPECT_TRUE(gun->Zooming) << "the scope stays up";
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 28.5f);
    input->wheel({0, 1});
    host->run(2);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 26.5f) << "scoped, the wheel zooms";
    press(Key::C);
    press(Key::C);
    EXPECT_FLOAT_EQ(gun->ZoomFOVValue, 30.5f);
    EXPECT_TRUE(gun->Zooming);
}

// M is the sound button's key: the same handler, the same stored setting, whether playing or
// paused. While the pointer is locked, a click with the hidden cursor resting on the button is
// a shot and nothing else.
TEST_F(DesktopInput, MTogglesTheSoundAsItsButtonDoes) {
    auto* audio = rt().system<engine::AudioSystem>();
    ASSERT_TRUE(game->sound);
    press(Key::M);
    EXPECT_FALSE(game->sound);
    EXPECT_FALSE(game::core::getBool(*settings, game::core::kGameSound, true));
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(find("Canvas/GamePanel/SoundButton/SoundOn"), nullptr);
    EXPECT_FALSE(shotFired());

    pause();
    press(Key::M);
    EXPECT_TRUE(game->sound);
    EXPECT_FALSE(audio->paused());

    press(Key::Escape);
    seconds(1.1f);
    ASSERT_FALSE(game->isPause);
    pointAt("Canvas/GamePanel/SoundButton");
    press(Key::MouseLeft);
    EXPECT_TRUE(game->sound);
    EXPECT_TRUE(shotFired());
}

// The phone's sticks and round buttons stand aside for the mouse and keys and come back at the
// first touch.
TEST_F(DesktopInput, TouchControlsHideForTheMouseAndKeysAndComeBackAtATouch) {
    const char* controls[] = {"Canvas/GamePanel/FireButton",    "Canvas/GamePanel/ScopeButton",
                              "Canvas/GamePanel/ReloadButton",  "Canvas/UnscopedPanel/WalkStick",
                              "Canvas/UnscopedPanel/RunButton", "Canvas/UnscopedPanel/JumpButton"};
    for (const char* c : controls) EXPECT_NE(find(c), nullptr) << c << " shows before any key";
    press(Key::W);
    for (const char* c : controls) EXPECT_EQ(find(c), nullptr) << c << " hides for the keys";
    EXPECT_NE(find("Canvas/GamePanel/HPSlider"), nullptr) << "read-outs stay";
    EXPECT_NE(find("Canvas/GamePanel/LookPad"), nullptr);

    input->touchBegan(3, {640, 200});
    host->run(2);
    input->touchEnded(3, {640, 200});
    host->run(2);
    for (const char* c : controls) EXPECT_NE(find(c), nullptr) << c << " back at a touch";
    input->mouseMotion({5, 0});
    host->run(2);
    EXPECT_EQ(find("Canvas/GamePanel/FireButton"), nullptr) << "and gone again with the mouse";
}

} // namespace
