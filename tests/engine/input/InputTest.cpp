/*
 * Feeds raw key, mouse, touch and widget events into the input system and checks what a game reads
 * back. Events wait until the next frame begins, so the tests follow one pattern: send events,
 * step a frame, then query. Edges and motion last for that one frame, while held keys, stick
 * values and widget buttons persist until something changes them. Because of this, the order of
 * sends and steps within a test matters, and each block starts from the state the previous one
 * left.
 */
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <memory>

namespace {

using engine::AxisBinding;
using engine::Input;
using engine::Key;

// A table like the game's: look axes from the mouse, walk axes from WASD and the arrows, jump on space.
engine::InputMapping gameMapping() {
    // Key columns are positive, negative, then a second positive and negative pair: D gives +1 and
    // A gives -1. The last number scales mouse motion, and its minus sign on the y axis flips the
    // direction.
    engine::InputMapping m;
    m.axes.push_back({"sagsol", Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::X, 0.1f});
    m.axes.push_back({"yukariasa", Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::Y, -0.1f});
    m.axes.push_back({"Horizontal", Key::D, Key::A, Key::Right, Key::Left, AxisBinding::Mouse::None, 0.0f});
    m.axes.push_back({"Vertical", Key::W, Key::S, Key::Up, Key::Down, AxisBinding::Mouse::None, 0.0f});
    m.buttons.push_back({"Jump", Key::Space, Key::None});
    return m;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime takes ownership; the pointer kept here is valid as long as the headless
        // runtime is. An empty scene is enough, since the tests query the system directly.
        input = &h.runtime().addSystem(std::make_unique<Input>());
        input->setMapping(gameMapping());
        h.load([](engine::Scene&) {});
    }
    test::Headless h;
    Input* input = nullptr;
};

TEST_F(InputTest, KeyEdgesAppearOnTheNextFrameOnly) {
    input->keyDown(Key::Q);
    EXPECT_FALSE(input->keyHeld(Key::Q)); // not before the frame begins
    h.frames(1);
    EXPECT_TRUE(input->keyWentDown(Key::Q));
    EXPECT_TRUE(input->keyHeld(Key::Q));
    // A key-down for a key that is already held must not count as a new press.
    input->keyDown(Key::Q); // an auto-repeat
    h.frames(1);
    EXPECT_FALSE(input->keyWentDown(Key::Q));
    EXPECT_TRUE(input->keyHeld(Key::Q));
    input->keyUp(Key::Q);
    h.frames(1);
    EXPECT_TRUE(input->keyWentUp(Key::Q));
    EXPECT_FALSE(input->keyHeld(Key::Q));
    h.frames(1);
    EXPECT_FALSE(input->keyWentUp(Key::Q));

    // A tap shorter than a frame: both edges in one frame, not held.
    input->keyDown(Key::Escape);
    input->keyUp(Key::Escape);
    h.frames(1);
    // Escape and Back answer for each other: the Escape tap registers as back, and its release is
    // visible under Key::Back.
    EXPECT_TRUE(input->backPressed());
    EXPECT_TRUE(input->keyWentUp(Key::Back));
    EXPECT_FALSE(input->keyHeld(Key::Escape));
    // Key::None fills the unused slots in the mapping, so it must never read as held or those
    // bindings would fire.
    EXPECT_FALSE(input->keyHeld(Key::None));
}

TEST_F(InputTest, AxesCombineStickKeysAndMouse) {
    // Each case feeds its events to a new Input, steps one frame and reads one axis.
    struct Case {
        const char* what;
        std::function<void(Input&)> feed;
        const char* axis;
        float expected;
    };
    // Mouse motion is summed and then scaled: (30 + 20) x 0.1 = 5. Unlike stick and key input it
    // is not clamped to 1, so a fast swipe keeps its full size.
    const std::vector<Case> cases = {
        {"stick", [](Input& i) { i.setAxis("Horizontal", 0.25f); }, "Horizontal", 0.25f},
        {"stick clamped", [](Input& i) { i.setAxis("Vertical", 3.0f); }, "Vertical", 1.0f},
        {"key", [](Input& i) { i.keyDown(Key::A); }, "Horizontal", -1.0f},
        {"both keys cancel", [](Input& i) { i.keyDown(Key::W); i.keyDown(Key::Down); }, "Vertical", 0.0f},
        {"stick plus key clamps", [](Input& i) { i.setAxis("Horizontal", 0.5f); i.keyDown(Key::Right); }, "Horizontal", 1.0f},
        {"mouse summed over the frame", [](Input& i) { i.mouseMotion({30, 0}); i.mouseMotion({20, 5}); }, "sagsol", 5.0f},
        {"mouse y flipped", [](Input& i) { i.mouseMotion({0, 10}); }, "yukariasa", -1.0f},
        {"nan stick reads 0", [](Input& i) { i.setAxis("Horizontal", std::numeric_limits<float>::quiet_NaN()); }, "Horizontal", 0.0f},
    };
    // A runtime of its own for each case, because sticks and keys hold their state and would
    // otherwise leak into the next one.
    for (const Case& c : cases) {
        test::Headless fresh;
        auto& in = fresh.runtime().addSystem(std::make_unique<Input>());
        in.setMapping(gameMapping());
        c.feed(in);
        fresh.frames(1);
        EXPECT_FLOAT_EQ(in.axis(c.axis), c.expected) << c.what;
    }
    // The stick holds its value; mouse motion lasts one frame.
    input->setAxis("Horizontal", -0.5f);
    input->mouseMotion({10, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("sagsol"), 1.0f);
    // The stick was set once and still reads the same two frames later, while the mouse axis has
    // dropped back to zero.
    h.frames(2);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(input->axis("sagsol"), 0.0f);
}

TEST_F(InputTest, WheelStepsAreSummedForOneFrame) {
    input->wheel({0, 1});
    input->wheel({0, 2});
    // The NaN step must be dropped on arrival: once added, it would turn the whole sum into NaN
    // instead of 3.
    input->wheel({0, std::nanf("")});
    h.frames(1);
    EXPECT_FLOAT_EQ(input->wheelDelta().y, 3.0f);
    h.frames(1);
    EXPECT_FLOAT_EQ(input->wheelDelta().y, 0.0f);
}

TEST_F(InputTest, UnknownNamesReadNeutralAndAreLoggedOnce) {
    h.frames(1);
    // Asking repeatedly, and through two different button queries, must still leave just one log
    // line for each name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input->axis("horizontal"), 0.0f); // names are case-sensitive
        EXPECT_FALSE(input->buttonHeld("Fire"));
        EXPECT_FALSE(input->buttonWentDown("Fire"));
    }
    EXPECT_EQ(h.log().count("axis \"horizontal\" is not in the input mapping"), 1);
    EXPECT_EQ(h.log().count("button \"Fire\" is not in the input mapping"), 1);
    // A widget may publish a name the table lacks: it works, and is said once.
    input->setAxis("Throttle", 0.5f);
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("Throttle"), 0.5f);
    EXPECT_EQ(h.log().count("\"Throttle\""), 1);
}

TEST_F(InputTest, ButtonsFromWidgetOrKeyWithBothEdges) {
    input->setButton("Jump", true);
    h.frames(1);
    EXPECT_TRUE(input->buttonWentDown("Jump"));
    EXPECT_TRUE(input->buttonHeld("Jump"));
    // Widget and key are combined into a single button. Edges follow the combined state, so a
    // second source joining in, or one of two letting go, changes nothing.
    input->keyDown(Key::Space); // already held by the widget: no new edge
    h.frames(1);
    EXPECT_FALSE(input->buttonWentDown("Jump"));
    input->setButton("Jump", false);
    h.frames(1);
    EXPECT_TRUE(input->buttonHeld("Jump")); // the key still holds it
    input->keyUp(Key::Space);
    h.frames(1);
    EXPECT_TRUE(input->buttonWentUp("Jump"));
    EXPECT_FALSE(input->buttonHeld("Jump"));
    // Pressed and released before the frame: both edges are reported although the button is never
    // seen as held.
    input->setButton("Jump", true);
    input->setButton("Jump", false);
    h.frames(1);
    EXPECT_TRUE(input->buttonWentDown("Jump"));
    EXPECT_TRUE(input->buttonWentUp("Jump"));
    EXPECT_FALSE(input->buttonHeld("Jump"));
}

TEST_F(InputTest, PrimaryPointerIsTheMouseOrTheFirstFinger) {
    input->pointerMoved({100, 50});
    input->keyDown(Key::MouseLeft);
    h.frames(1);
    EXPECT_TRUE(input->pointerWentDown());
    EXPECT_EQ(input->pointerPosition(), (engine::Vec2{100, 50}));
    input->keyUp(Key::MouseLeft);
    h.frames(1);
    EXPECT_TRUE(input->pointerWentUp());
    EXPECT_FALSE(input->pointerHeld());

    // Finger 7 lands first and becomes the pointer; finger 8 is listed as a touch but does not
    // move it.
    input->touchBegan(7, {10, 10});
    input->touchBegan(8, {300, 300});
    h.frames(1);
    EXPECT_TRUE(input->pointerWentDown());
    EXPECT_EQ(input->pointerPosition(), (engine::Vec2{10, 10}));
    ASSERT_EQ(input->touches().size(), 2u);
    EXPECT_EQ(input->touches()[0].id, 7);
    EXPECT_EQ(input->touches()[1].phase, engine::Touch::Phase::Began);

    input->touchMoved(7, {15, 12});
    h.frames(1);
    EXPECT_EQ(input->touches()[0].phase, engine::Touch::Phase::Moved);
    // The change since the previous frame: (15 - 10, 12 - 10) = (5, 2).
    EXPECT_EQ(input->touches()[0].delta, (engine::Vec2{5, 2}));
    // Finger 8 sent nothing this frame, so its Began phase has given way to Stationary.
    EXPECT_EQ(input->touches()[1].phase, engine::Touch::Phase::Stationary);

    input->touchEnded(8, {300, 300}); // the second finger lifting is not the pointer
    h.frames(1);
    EXPECT_FALSE(input->pointerWentUp());
    input->touchEnded(7, {15, 12});
    input->touchMoved(99, {1, 1}); // never began: ignored
    h.frames(1);
    EXPECT_TRUE(input->pointerWentUp());
    EXPECT_FALSE(input->pointerHeld());
    // A lifted finger stays listed as Ended for one frame. Finger 8 had that frame already and is
    // gone, so only finger 7 is left.
    ASSERT_EQ(input->touches().size(), 1u);
    EXPECT_EQ(input->touches()[0].phase, engine::Touch::Phase::Ended);
    h.frames(1);
    EXPECT_TRUE(input->touches().empty());
}

// Phones hand a lifted finger's id to the next one: a quick second tap can lift and land under
// the same id between two frames. The lift must still be seen, and the new tap's press too.
TEST_F(InputTest, AFingerIdReusedBetweenFramesShowsTheLiftThenTheNewTouch) {
    input->touchBegan(0, {10, 10});
    h.frames(1);
    // Lift, press and lift all arrive before one frame. The first frame shows only the old
    // finger's lift, and the new tap is held back to the next one; merging them would lose an edge
    // or mix up the two positions.
    input->touchEnded(0, {10, 10});
    input->touchBegan(0, {200, 40});
    input->touchEnded(0, {200, 40}); // and the second tap is as quick
    h.frames(1);
    EXPECT_TRUE(input->pointerWentUp());
    EXPECT_FALSE(input->pointerHeld());
    ASSERT_EQ(input->touches().size(), 1u);
    EXPECT_EQ(input->touches()[0].phase, engine::Touch::Phase::Ended);
    EXPECT_EQ(input->touches()[0].position, (engine::Vec2{10, 10}));
    h.frames(1);
    // The whole second tap fits into this frame, so it shows both edges and is already Ended at
    // its own position.
    EXPECT_TRUE(input->pointerWentDown());
    EXPECT_TRUE(input->pointerWentUp());
    ASSERT_EQ(input->touches().size(), 1u);
    EXPECT_EQ(input->touches()[0].position, (engine::Vec2{200, 40}));
    EXPECT_EQ(input->touches()[0].phase, engine::Touch::Phase::Ended);
    h.frames(1);
    EXPECT_TRUE(input->touches().empty());
    EXPECT_FALSE(input->pointerWentDown());
}

} // namespace
