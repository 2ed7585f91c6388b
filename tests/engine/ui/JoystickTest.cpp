/*
 * Drives on-screen joysticks with scripted fingers in a headless runtime and compares three
 * things: the axes the game reads, the value each stick holds and the place of its knob. The
 * fixture starts from an empty scene, and most tests build their sticks on canvases of their own.
 * A finger's position goes from the scripted pointers through the UI system to the stick, which
 * publishes to the input system. Because the input system runs before the UI, an axis trails the
 * stick's own value by one frame, so the tests usually run two frames before reading an axis.
 */
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace uitest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

/// The app's order of systems: the input system first, so a value a stick publishes while
/// the UI delivers this frame's pointers is what the game reads in the next frame.
class Sticks : public ::testing::Test {
protected:
    // The runtime owns the three systems and the members only borrow them. The axes must be in the
    // mapping under the names the sticks publish to, and the UI must be given its pointer source
    // before the first frame runs.
    Sticks() {
        registerUiComponents(Registry::global());
        input = &h.runtime().addSystem(std::make_unique<Input>());
        InputMapping mapping;
        for (const char* name : {"Horizontal", "Vertical", "LookX", "LookY"}) {
            AxisBinding a;
            a.name = name;
            mapping.axes.push_back(a);
        }
        input->setMapping(mapping);
        pointers = &h.runtime().addSystem(std::make_unique<ScriptedPointers>());
        ui = &h.runtime().addSystem(std::make_unique<UiSystem>());
        ui->setScreenSize({800, 600});
        ui->setPointerInput(pointers);
        h.load([](Scene&) {});
    }

    /// A stick whose element has its lower-left corner at `corner` (canvas units = pixels),
    /// with a 60-unit knob at its centre, on a canvas of its own.
    Joystick& stick(Vec2 corner, Vec2 size, const std::string& xAxis, const std::string& yAxis,
                    JoystickMode mode = JoystickMode::Stick) {
        // Every stick gets a canvas of its own, so destroying the stick's parent removes stick,
        // knob and canvas together.
        SceneObject& c = h.scene().createObject("Canvas");
        auto* canvas = c.addComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        // Added only if the canvas has not already brought a rectangle along.
        if (!c.getComponent<RectTransform>()) c.addComponent<RectTransform>();
        SceneObject& o = h.scene().createObject("Stick", &c);
        auto* rt = o.addComponent<RectTransform>();
        // With anchors and pivot at zero, the anchored position is the element's lower-left corner
        // measured from the canvas corner.
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(corner);
        o.addComponent<Image>();
        SceneObject& knob = h.scene().createObject("Knob", &o);
        // The knob keeps its default anchors and pivot, so an anchored position of (0, 0) is its
        // resting place at the stick's centre and knobAt() reads as an offset from there.
        auto* knobRt = knob.addComponent<RectTransform>();
        knobRt->setSizeDelta({60, 60});
        knob.addComponent<Image>();
        auto* s = o.addComponent<Joystick>();
        s->horizontalAxis = xAxis;
        s->verticalAxis = yAxis;
        s->mode = mode;
        s->handleRect = Ref<RectTransform>(knobRt);
        return *s;
    }

    /// The walking stick used by most cases: centre at (200, 200), radius 80, dead zone 0.2.
    Joystick& walkStick() {
        // The corner at 100 plus half of the 200-unit size gives the centre (200, 200) that
        // kCentre holds; change one and the other must follow.
        Joystick& s = stick({100, 100}, {200, 200}, "Horizontal", "Vertical");
        s.radius = 80;
        s.deadZone = 0.2f;
        return s;
    }

    /// Screen pixels (y down) of a canvas point (y up).
    static Vec2 screen(Vec2 canvasPoint) { return {canvasPoint.x, 600 - canvasPoint.y}; }
    // What the game sees, which can be one frame older than the stick's own value().
    Vec2 walked() const { return {input->axis("Horizontal"), input->axis("Vertical")}; }
    static Vec2 knobAt(Joystick& s) { return s.handleRect->anchoredPosition(); }

    test::Headless h;
    Input* input = nullptr;
    ScriptedPointers* pointers = nullptr;
    UiSystem* ui = nullptr;
};

// Canvas units, y up; it goes through screen() before it is handed to a pointer.
const Vec2 kCentre{200, 200};

// The value is offset / radius, cut to length 1, while the knob follows the finger in canvas units
// up to the rim.
TEST_F(Sticks, StickValueIsTheOffsetOverTheRadiusInsideTheUnitCircle) {
    struct Case {
        const char* what;
        Vec2 offset; // canvas units from the centre
        Vec2 value;
        Vec2 knob;
    };
    // Each component of a unit vector on the diagonal, about 0.707. The offset (300, 300) is far
    // longer than the radius, so the value becomes (d, d) and the knob stops at 80 * d, about
    // 56.6, on both axes.
    const float d = std::sqrt(0.5f);
    // The dead zone goes by the length of the offset: (10, -10) is 14.1 units long, and 14.1 / 80
    // = 0.18 is under 0.2, so the value is zero though the knob still moves. Past the dead zone
    // the value is not rescaled: 20 / 80 gives the full 0.25.
    const Case cases[] = {
        {"rim right", {80, 0}, {1, 0}, {80, 0}},
        {"rim left", {-80, 0}, {-1, 0}, {-80, 0}},
        {"rim up", {0, 80}, {0, 1}, {0, 80}},
        {"rim down", {0, -80}, {0, -1}, {0, -80}},
        {"half way", {40, 0}, {0.5f, 0}, {40, 0}},
        {"past the rim on a diagonal", {300, 300}, {d, d}, {80 * d, 80 * d}},
        {"inside the dead zone", {10, -10}, {0, 0}, {10, -10}},
        {"just past the dead zone", {0, -20}, {0, -0.25f}, {0, -20}},
    };
    Joystick& s = walkStick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One stick serves all the cases, so each press starts at the centre and each release has
        // to bring the stick back to rest.
        pointers->press(1, screen(kCentre));
        h.frames(1);
        pointers->move(1, screen(kCentre + c.offset));
        h.frames(2); // the UI hands the move to the stick, then the game sees what it published
        EXPECT_TRUE(near2(walked(), c.value));
        EXPECT_TRUE(near2(knobAt(s), c.knob));
        pointers->release(1);
        h.frames(2);
        EXPECT_TRUE(near2(walked(), {0, 0}));
        EXPECT_TRUE(near2(knobAt(s), {0, 0})) << "the knob springs back";
    }
}

// Follows a press and a release frame by frame. In each of them the input system has already run
// when the UI delivers the pointer, so the axis keeps its old value for that frame and changes in
// the next.
TEST_F(Sticks, ThePublishedValueReachesTheGameOneFrameLater) {
    walkStick();
    pointers->press(1, screen(kCentre + Vec2{80, 0}));
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.0f) << "pressed during this frame's input";
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1.0f);
    pointers->release(1);
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1.0f);
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 0.0f);
}

// However the press ends, the axes must not stay at their last value, or the game would go on
// walking with no finger on the stick.
TEST_F(Sticks, EveryWayAPressEndsReturnsTheAxesToZero) {
    struct Case {
        const char* what;
        std::function<void(Joystick&)> end;
        bool knobStays; // the knob is gone or nobody can see it
    };
    const Case cases[] = {
        {"finger lifted", [&](Joystick&) { pointers->release(1); }, false},
        {"touch cancelled", [&](Joystick&) { pointers->cancel(1); }, false},
        {"stick deactivated", [](Joystick& s) { s.object().setActive(false); }, false},
        {"its panel deactivated", [](Joystick& s) { s.object().parent()->setActive(false); }, false},
        {"component disabled", [](Joystick& s) { s.setEnabled(false); }, false},
        {"made non-interactable", [](Joystick& s) { s.interactable = false; }, false},
        {"destroyed", [&](Joystick& s) { h.scene().destroy(s.object()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Joystick& s = walkStick();
        // Taken before the press ends, because in the destroyed case the stick can no longer be
        // asked for its parent.
        SceneObject& panel = *s.object().parent();
        pointers->press(1, screen(kCentre + Vec2{0, 80}));
        h.frames(2);
        ASSERT_TRUE(near2(walked(), {0, 1}));
        c.end(s);
        h.frames(2);
        EXPECT_TRUE(near2(walked(), {0, 0}));
        // After the destroyed case neither the stick nor its knob may be touched; only the axes
        // can still be checked.
        if (!c.knobStays) {
            EXPECT_TRUE(near2(knobAt(s), {0, 0}));
            EXPECT_FALSE(s.finger().has_value());
        }
        // In most cases the finger is still down here. Lifting it lets the next case press with
        // the same id.
        pointers->release(1);
        h.scene().destroy(panel);
        h.frames(1);
    }
}

// In touchpad mode the value is the finger's movement in this frame times the sensitivity, with y
// turned upwards: 20 pixels down the screen at 0.01 gives -0.2.
TEST_F(Sticks, TouchpadPublishesTheMovementOfEachFrame) {
    // Covers the right half of the screen, with its centre at (600, 300).
    Joystick& pad = stick({400, 0}, {400, 600}, "LookX", "LookY", JoystickMode::Touchpad);
    pad.sensitivity = 0.01f;
    struct Step {
        const char* what;
        Vec2 moveBy; // screen pixels, y down
        Vec2 value;  // published this frame, in axis units
    };
    const Step steps[] = {
        {"right", {30, 0}, {0.3f, 0}},
        {"resting", {0, 0}, {0, 0}},
        {"down the screen looks down", {0, 20}, {0, -0.2f}},
        {"up and left", {-10, -40}, {-0.1f, 0.4f}},
        {"a flick beyond full turn", {250, 0}, {2.5f, 0}},
    };
    Vec2 at{600, 300};
    pointers->press(2, at);
    h.frames(1);
    Vec2 before{0, 0};
    // The last step takes the finger from x = 620 to 870, past the pad and the screen edge, and
    // its movement still counts because the pad holds that finger.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        at = at + s.moveBy;
        pointers->move(2, at);
        h.frames(1);
        EXPECT_TRUE(near2(pad.value(), s.value));
        EXPECT_TRUE(near2({input->axis("LookX"), input->axis("LookY")}, before)) << "last frame's movement";
        // The pad's own value is not limited, but the axis is: the flick of 2.5 reads as 1 in the
        // next frame.
        before = {std::clamp(s.value.x, -1.0f, 1.0f), std::clamp(s.value.y, -1.0f, 1.0f)};
    }
    // The finger rests from here on. This frame's axis still shows the flick published in the last
    // one, and the frame after it shows the rest.
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("LookX"), 1.0f) << "the input system clamps a flick";
    h.frames(1);
    EXPECT_FLOAT_EQ(input->axis("LookX"), 0.0f) << "a resting finger stops the turn";
}

TEST_F(Sticks, TwoSticksEachFollowTheirOwnFinger) {
    Joystick& walk = walkStick();
    // The pad's centre is (600, 200) with y up, which is (600, 400) in screen pixels, where finger
    // 2 lands.
    Joystick& look = stick({500, 100}, {200, 200}, "LookX", "LookY", JoystickMode::Touchpad);
    look.sensitivity = 0.01f;
    pointers->press(1, screen(kCentre));
    pointers->press(2, {600, 400});
    h.frames(1);
    EXPECT_EQ(walk.finger(), 1);
    EXPECT_EQ(look.finger(), 2);

    pointers->move(1, screen(kCentre + Vec2{80, 0}));
    pointers->move(2, {620, 400});
    // The first frame publishes 20 * 0.01 = 0.2. In the second the input system reads that before
    // the UI reports a resting finger, so the axis shows 0.2 while the pad's value is already 0.
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {1, 0}));
    EXPECT_NEAR(look.value().x, 0.0f, 1e-5f) << "the second finger rested in the second frame";
    EXPECT_NEAR(input->axis("LookX"), 0.2f, 1e-5f);

    // The walking thumb slides across the look pad: the pad still answers only to its own.
    pointers->move(1, {600, 400});
    // From the stick's centre the finger is now 400 units to the right and level with it, so the
    // walking value stays at the rim.
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {1, 0}));
    EXPECT_FLOAT_EQ(input->axis("LookX"), 0.0f);

    // A third finger landing on the held stick neither takes it over nor moves it.
    pointers->press(3, screen(kCentre + Vec2{-30, 0}));
    h.frames(1);
    pointers->move(3, screen(kCentre + Vec2{-80, 0}));
    h.frames(2);
    EXPECT_EQ(walk.finger(), 1);
    EXPECT_TRUE(near2(walked(), {1, 0}));

    // Finger 3 is still down on the stick, yet the axes return to zero: a waiting finger does not
    // inherit the stick when its holder lifts.
    pointers->release(1);
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {0, 0}));
    EXPECT_EQ(look.finger(), 2) << "the other stick is still held";
    pointers->move(2, {600, 390});
    h.frames(2);
    EXPECT_NEAR(input->axis("LookY"), 0.1f, 1e-5f);
}

// NaN and infinite coordinates must reach neither the axes nor the knob, and must not replace the
// position that the next movement is measured from.
TEST_F(Sticks, PositionsThatAreNotNumbersAreSkipped) {
    Joystick& walk = walkStick();
    Joystick& look = stick({500, 100}, {200, 200}, "LookX", "LookY", JoystickMode::Touchpad);
    look.sensitivity = 0.01f;
    pointers->press(1, screen(kCentre + Vec2{40, 0}));
    pointers->press(2, {600, 400});
    h.frames(1);
    pointers->move(2, {610, 400});
    h.frames(1);
    for (Vec2 bad : {Vec2{kNaN, 300}, Vec2{200, kNaN}, Vec2{kInf, 0}, Vec2{-kInf, kNaN}}) {
        pointers->move(1, bad);
        pointers->move(2, bad);
        // The first frame still reads the 0.1 published by the good move before the loop; only the
        // second shows that a bad position publishes no movement.
        h.frames(2);
        EXPECT_TRUE(near2(walked(), {0.5f, 0})) << "the stick keeps its last good place";
        EXPECT_TRUE(near2(walk.value(), {0.5f, 0}));
        EXPECT_TRUE(near2(knobAt(walk), {40, 0}));
        EXPECT_TRUE(near2(look.value(), {0, 0})) << "no movement is known";
        EXPECT_TRUE(near2({input->axis("LookX"), input->axis("LookY")}, {0, 0}));
    }
    pointers->move(1, screen(kCentre + Vec2{0, -80}));
    pointers->move(2, {620, 400}); // from the last good position
    // The pad measures from x = 610, the last finite position, so 620 gives 10 * 0.01 = 0.1.
    h.frames(1);
    EXPECT_TRUE(near2(walk.value(), {0, -1}));
    EXPECT_TRUE(near2(look.value(), {0.1f, 0}));

    pointers->release(1);
    pointers->release(2);
    h.frames(1);
    // A press without a usable position hits nothing, so no stick takes the finger.
    pointers->press(4, {kNaN, kNaN});
    h.frames(2);
    EXPECT_FALSE(walk.finger().has_value());
    EXPECT_TRUE(near2(walked(), {0, 0}));
}

// The press point becomes the origin, so landing 50 units off centre gives zero. Moving on to 90
// gives (90 - 50) / 80 = 0.5, while the knob's place is still counted from the stick's own centre.
TEST_F(Sticks, AStickCentredOnThePressPointMeasuresFromWhereTheThumbLanded) {
    Joystick& s = walkStick();
    s.centreOnPress = true;
    pointers->press(1, screen(kCentre + Vec2{50, 0}));
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {0, 0}));
    EXPECT_TRUE(near2(knobAt(s), {50, 0})) << "the knob appears under the thumb";
    pointers->move(1, screen(kCentre + Vec2{90, 0}));
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {0.5f, 0}));
    EXPECT_TRUE(near2(knobAt(s), {90, 0}));
    pointers->release(1);
    h.frames(2);
    EXPECT_TRUE(near2(knobAt(s), {0, 0}));
}

TEST_F(Sticks, BadSettingsAreLoggedOnceAndReadAsSafeValues) {
    struct Case {
        const char* what;
        std::function<void(Joystick&)> spoil;
        Vec2 offset;
        float value; // horizontal, as the game reads it
        const char* logged;
    };
    // Bad radii and an infinite sensitivity give no motion. A dead zone of NaN counts as none, so
    // 4 / 80 = 0.05 gets through, while a dead zone of 2 swallows 60 / 80 = 0.75. An unknown mode
    // acts as a stick: 40 / 80 = 0.5.
    const Case cases[] = {
        {"zero radius", [](Joystick& s) { s.radius = 0; }, {80, 0}, 0.0f, "radius 0 is not a positive"},
        {"radius not a number", [](Joystick& s) { s.radius = kNaN; }, {80, 0}, 0.0f, "radius nan is not a positive"},
        {"dead zone not a number", [](Joystick& s) { s.deadZone = kNaN; }, {4, 0}, 0.05f, "deadZone nan is not a fraction"},
        {"dead zone above one", [](Joystick& s) { s.deadZone = 2; }, {60, 0}, 0.0f, "deadZone 2 is not a fraction"},
        {"unknown mode", [](Joystick& s) { s.mode = static_cast<JoystickMode>(7); }, {40, 0}, 0.5f,
         "mode 7 is neither Stick (0) nor Touchpad (1)"},
        {"touchpad sensitivity infinite",
         [](Joystick& s) {
             s.mode = JoystickMode::Touchpad;
             s.sensitivity = kInf;
         },
         {40, 0}, 0.0f, "sensitivity inf is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.log().clear();
        Joystick& s = walkStick();
        c.spoil(s);
        pointers->press(1, screen(kCentre));
        h.frames(1);
        // Two moves over several frames make the stick use the bad setting repeatedly, so a
        // message logged per use would be counted more than once.
        for (float x : {c.offset.x / 2, c.offset.x}) {
            pointers->move(1, screen(kCentre + Vec2{x, c.offset.y}));
            h.frames(2);
        }
        EXPECT_NEAR(input->axis("Horizontal"), c.value, 1e-5f);
        EXPECT_TRUE(std::isfinite(s.value().x) && std::isfinite(s.value().y));
        EXPECT_EQ(h.log().count(std::string("Joystick on \"Stick\": ") + c.logged), 1);
        pointers->release(1);
        h.scene().destroy(*s.object().parent());
        h.frames(2);
    }
}

// Sticks set up from scene data must find their mode and knob reference there, and instantiating
// one must point the copy at the knob inside the copy.
TEST_F(Sticks, SceneDataSetsUpSticksAndACopyMovesItsOwnKnob) {
    h.loadFixture("ui/onscreen_controls.json");
    ui->setScreenSize({800, 600});
    auto* walk = h.scene().findByName("Canvas/Walk")->getComponent<Joystick>();
    auto* look = h.scene().findByName("Canvas/Look")->getComponent<Joystick>();
    ASSERT_TRUE(walk && look);
    EXPECT_EQ(look->mode, JoystickMode::Touchpad);
    ASSERT_TRUE(walk->handleRect.get());
    EXPECT_EQ(walk->handleRect->object().name(), "Knob");

    // Walk: 200 × 200 in the lower-left corner, radius 100; look: the right half, 0.02 per unit.
    pointers->press(1, {100, 500});
    pointers->press(2, {600, 300});
    // Both presses land before any movement: (100, 500) on screen is the walking stick's centre
    // (100, 100) with y up. Moving 50 up gives 50 / 100 = 0.5, and 25 across the look pad gives 25
    // * 0.02 = 0.5.
    h.frames(1);
    pointers->move(1, {100, 450});
    pointers->move(2, {625, 300});
    h.frames(2);
    EXPECT_TRUE(near2(walked(), {0, 0.5f}));
    EXPECT_TRUE(near2(knobAt(*walk), {0, 50}));
    EXPECT_TRUE(near2({input->axis("LookX"), input->axis("LookY")}, {0.5f, 0}));

    // A copy of the stick (a second HUD) moves its own knob, not the template's.
    SceneObject& copy = h.scene().instantiate(walk->object(), std::nullopt, std::nullopt, h.scene().findByName("Canvas"));
    auto* copied = copy.getComponent<Joystick>();
    ASSERT_TRUE(copied->handleRect.get());
    EXPECT_NE(copied->handleRect.get(), walk->handleRect.get());
    // Compares addresses, since the copied knob can carry the same name as the template's.
    EXPECT_EQ(&copied->handleRect->object().transform().parent()->object(), &copy);
}

} // namespace
} // namespace uitest
