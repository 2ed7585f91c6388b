#include "app/host/InputBridge.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
namespace platform = engine::platform;

TEST(InputBridge, KeysPointersAndFocusReachTheInputSystem) {
    test::Headless run;
    auto& input = run.runtime().addSystem(std::make_unique<engine::Input>());
    run.load([](engine::Scene&) {});
    app::InputBridge bridge(input, [] { return 720.0f; });

    bridge.keyDown(platform::Key::Q, false);
    bridge.keyDown(platform::Key::Q, true); // a repeat is not a second press
    bridge.keyDown(platform::Key::Escape, false);
    bridge.keyDown(platform::Key::F5, false); // no use in the game
    bridge.pointerDown(platform::PointerButton::Left, {100, 700}); // near the top of the window
    run.frames(1);
    EXPECT_TRUE(input.keyWentDown(Key::Q));
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyHeld(Key::MouseLeft));
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 20.0f) << "the window counts from the bottom, input from the top";

    auto samples = bridge.pointers();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(samples[0].pressed && samples[0].held);
    EXPECT_FLOAT_EQ(samples[0].position.x, 100.0f);

    // Losing the keyboard lets go of everything held, so nothing sticks down.
    bridge.focusChanged(false);
    run.frames(1);
    EXPECT_FALSE(input.keyHeld(Key::Q));
    EXPECT_FALSE(input.keyHeld(Key::MouseLeft));
    EXPECT_TRUE(input.keyWentUp(Key::Q));

    bridge.touch(9001, platform::TouchPhase::Began, {50, 100});
    run.frames(1);
    samples = bridge.pointers();
    ASSERT_EQ(samples.size(), 1u) << "fingers replace the mouse while they touch";
    EXPECT_TRUE(samples[0].pressed);
    EXPECT_FLOAT_EQ(samples[0].position.y, 620.0f);
    bridge.touch(9001, platform::TouchPhase::Ended, {50, 100});
    run.frames(1);
    samples = bridge.pointers();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(samples[0].released);
    EXPECT_FALSE(samples[0].held);
    EXPECT_FALSE(samples[0].cancelled);

    // A touch the system takes away (a call comes in) ends the press without a click.
    bridge.touch(9002, platform::TouchPhase::Began, {60, 100});
    run.frames(1);
    bridge.touch(9002, platform::TouchPhase::Cancelled, {60, 100});
    run.frames(1);
    samples = bridge.pointers();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(samples[0].released);
    EXPECT_TRUE(samples[0].cancelled);
}

} // namespace
