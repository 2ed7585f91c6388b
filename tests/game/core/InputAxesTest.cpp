/*
 * Feeds key and mouse events to a headless runtime's input system under the desktop mapping, runs
 * a frame, and reads the result back through the game's axis and button names. State carries over
 * from the first frame to the second, so the order of events matters.
 */
#include "engine/input/Input.h"
#include "game/core/InputAxes.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

namespace core = game::core;
using engine::Key;

TEST(DesktopControls, KeysAndTheMouseDriveTheGamesAxes) {
    test::Headless h;
    auto& input = h.runtime().addSystem(std::make_unique<engine::Input>());
    input.setMapping(core::desktopInputMapping());
    h.load([](engine::Scene&) {});

    input.keyDown(Key::D);
    input.keyDown(Key::Up);
    input.keyDown(Key::Space);
    input.mouseMotion({10.0f, -5.0f}); // right and up
    h.frames(1);
    EXPECT_FLOAT_EQ(input.axis(core::kAxisHorizontal), 1.0f);
    EXPECT_FLOAT_EQ(input.axis(core::kAxisVertical), 1.0f);
    EXPECT_GT(input.axis(core::kAxisLookX), 0.0f);
    EXPECT_GT(input.axis(core::kAxisLookY), 0.0f) << "moving the mouse up looks up";
    EXPECT_TRUE(input.buttonHeld(core::kButtonJump));

    // Swapping D for A takes the axis from 1 to -1 in a single frame, with no smoothing between.
    input.keyUp(Key::D);
    input.keyDown(Key::A);
    input.keyUp(Key::Space);
    h.frames(1);
    EXPECT_FLOAT_EQ(input.axis(core::kAxisHorizontal), -1.0f);
    EXPECT_FLOAT_EQ(input.axis(core::kAxisLookX), 0.0f) << "mouse motion counts for its own frame only";
    EXPECT_FALSE(input.buttonHeld(core::kButtonJump));
    EXPECT_EQ(h.log().count(engine::log::Level::Warning), 0);
}

} // namespace
