/*
 * Exercises on-screen controls from a scripted finger to what game code reads. Pointers feed the
 * UI system, which presses the controls; a virtual button passes its state on to the input system
 * under its button name, where a probe component reads it in its frame callback. Pointer positions
 * have y down while control corners are given with y up, so on the 600 pixel high screen a control
 * at the bottom is touched at y 500 to 600. Scripted input takes effect only when frames are run.
 */
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/VirtualButton.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace uitest {
namespace {

/// What game code reading the button in its frame callback sees, frame by frame.
class ButtonProbe : public Component {
public:
    // Writes one entry per frame, with "-" for a frame without any button activity. Down and up
    // can fall in the same frame, which reads "down up" with no "held" between them.
    void onFrame() override {
        Input* input = runtime().system<Input>();
        std::string s;
        if (input->buttonWentDown(name)) s += "down ";
        if (input->buttonHeld(name)) s += "held";
        if (input->buttonWentUp(name)) s += "up";
        seen.push_back(s.empty() ? "-" : s);
    }
    std::string name = "Jump";
    std::vector<std::string> seen;
};

/// Input system first, as in the app.
class Buttons : public ::testing::Test {
protected:
    explicit Buttons(bool withInput = true) {
        registerUiComponents(Registry::global());
        // Without an input system the member stays null, so tests built that way may look only at
        // the controls themselves.
        if (withInput) {
            input = &h.runtime().addSystem(std::make_unique<Input>());
            InputMapping mapping;
            // The bindings carry just a name here; it has to match the buttonName of the control
            // that is to drive it.
            for (const char* name : {"Jump", "Fire"}) {
                ButtonBinding b;
                b.name = name;
                mapping.buttons.push_back(b);
            }
            input->setMapping(mapping);
        }
        pointers = &h.runtime().addSystem(std::make_unique<ScriptedPointers>());
        ui = &h.runtime().addSystem(std::make_unique<UiSystem>());
        ui->setScreenSize({800, 600});
        ui->setPointerInput(pointers);
        h.load([](Scene&) {});
        // Built after the load, so the canvas belongs to the scene the tests run in.
        SceneObject& c = h.scene().createObject("Canvas");
        auto* canvas = c.addComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        if (!c.getComponent<RectTransform>()) c.addComponent<RectTransform>();
        panel = &c;
    }

    /// A 100 × 100 control with its lower-left corner at `corner` (canvas units = pixels).
    template <class T>
    T& control(const std::string& name, Vec2 corner) {
        SceneObject& o = h.scene().createObject(name, panel);
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({100, 100});
        rt->setAnchoredPosition(corner);
        o.addComponent<Image>();
        return *o.addComponent<T>();
    }

    VirtualButton& button(const std::string& name, Vec2 corner) {
        VirtualButton& b = control<VirtualButton>(name, corner);
        // The object's name doubles as the published button name, so it must be one of those
        // mapped in the constructor.
        b.buttonName = name;
        return b;
    }

    ButtonProbe& probe(const std::string& name = "Jump") {
        auto* p = h.scene().createObject("Probe").addComponent<ButtonProbe>();
        p->name = name;
        return *p;
    }

    test::Headless h;
    Input* input = nullptr;
    ScriptedPointers* pointers = nullptr;
    UiSystem* ui = nullptr;
    SceneObject* panel = nullptr;
};

using Seen = std::vector<std::string>;

TEST_F(Buttons, HeldWhileTheFingerStaysDownWhereverItSlides) {
    VirtualButton& jump = button("Jump", {0, 0}); // screen (0..100, 500..600)
    ButtonProbe& seen = probe();
    // The probe sees a change one frame after it is scripted: the first frame still reads "-" and
    // the second "down held". The release lags in the same way, so of the four "held" entries the
    // last belongs to the first frame after the finger has lifted.
    pointers->press(1, {50, 550});
    h.frames(2);
    EXPECT_TRUE(jump.held());
    EXPECT_TRUE(jump.isPressed());
    pointers->move(1, {400, 100}); // off the button: still held, still looks pressed
    h.frames(2);
    EXPECT_TRUE(jump.isPressed());
    pointers->release(1);
    h.frames(2);
    EXPECT_FALSE(jump.held());
    EXPECT_EQ(seen.seen, (Seen{"-", "down held", "held", "held", "held", "up"}));

    // A tap between two frames is still one press and one release.
    seen.seen.clear();
    // Again one frame late: nothing, then both edges together, then nothing. The tap must not be
    // lost although the button is never seen as held.
    pointers->tap(2, {50, 550});
    h.frames(3);
    EXPECT_EQ(seen.seen, (Seen{"-", "down up", "-"}));
}

TEST_F(Buttons, EveryWayAPressEndsReleasesTheButton) {
    struct Case {
        const char* what;
        // Ends the press in one particular way; it is given the button because some cases act on
        // the control and not on the finger.
        std::function<void(VirtualButton&)> end;
    };
    const Case cases[] = {
        {"finger lifted", [&](VirtualButton&) { pointers->release(1); }},
        {"touch cancelled", [&](VirtualButton&) { pointers->cancel(1); }},
        {"button deactivated", [](VirtualButton& b) { b.object().setActive(false); }},
        {"component disabled", [](VirtualButton& b) { b.setEnabled(false); }},
        {"made non-interactable", [](VirtualButton& b) { b.interactable = false; }},
        {"destroyed", [&](VirtualButton& b) { h.scene().destroy(b.object()); }},
        {"the scene reloads under a HUD kept across loads",
         [&](VirtualButton&) {
             // The canvas and the button under it survive the reload, so the press has to be ended
             // by the load and not by the button's destruction.
             panel->keepAcrossLoads();
             ASSERT_TRUE(h.runtime().loadSceneNow(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualButton& b = button("Jump", {0, 0});
        pointers->press(1, {50, 550});
        h.frames(2);
        // Without this check, a press that never arrived would pass as a release below.
        ASSERT_TRUE(input->buttonHeld("Jump"));
        c.end(b);
        // Two frames, because a release can reach readers of the input system a frame late.
        h.frames(2);
        EXPECT_FALSE(input->buttonHeld("Jump"));
        // In most cases the finger is still down at this point. Lifting it lets the next case
        // start with a fresh press of the same pointer id.
        pointers->release(1);
        h.frames(1);
        // Clears the canvas, so that the next case has a single Jump button under the finger.
        for (Transform* child : panel->transform().children()) h.scene().destroy(child->object());
        h.frames(1);
    }
}

TEST_F(Buttons, EachControlKeepsTheFingerThatPressedIt) {
    VirtualButton& jump = button("Jump", {0, 0});
    VirtualButton& fire = button("Fire", {700, 0});
    // Covers x 350 to 450 and y 250 to 350. It sits halfway up the screen, so the range is the
    // same with y up or down.
    Button& plain = control<Button>("Plain", {350, 250});
    std::vector<bool> presses;
    int clicks = 0;
    plain.onPressChanged.addListener([&](bool p) { presses.push_back(p); });
    plain.onClick.addListener([&] { ++clicks; });

    pointers->press(1, {50, 550});
    pointers->press(2, {750, 550});
    pointers->press(3, {400, 300});
    h.frames(2);
    EXPECT_TRUE(input->buttonHeld("Jump") && input->buttonHeld("Fire"));

    // Second fingers tapping held controls change nothing: no second press, no early release.
    pointers->tap(4, {60, 560});
    // Falls inside the plain button that finger 3 already holds, so its listeners must stay
    // silent.
    pointers->tap(5, {410, 310});
    h.frames(2);
    EXPECT_TRUE(input->buttonHeld("Jump"));
    EXPECT_EQ(presses, (std::vector<bool>{true}));
    EXPECT_EQ(clicks, 0);

    pointers->release(1);
    h.frames(2);
    EXPECT_FALSE(input->buttonHeld("Jump"));
    EXPECT_TRUE(input->buttonHeld("Fire")) << "the other thumb still holds its button";
    EXPECT_TRUE(fire.held());
    EXPECT_FALSE(jump.held());
    // Finger 3 lifts over the button it pressed, which makes this a click as well as the end of
    // the press.
    pointers->release(3);
    h.frames(1);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1);

    // A touch the system takes away (a call, a gesture) ends the press without a click.
    pointers->press(6, {400, 300});
    h.frames(1);
    pointers->cancel(6);
    h.frames(1);
    // Cancelling reports the end of the press just as lifting does; only the click count tells the
    // two apart.
    EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(plain.isPressed());
}

TEST_F(Buttons, SceneDataNamesTheButton) {
    h.loadFixture("ui/onscreen_controls.json");
    ui->setScreenSize({800, 600});
    auto* jump = h.scene().findByName("Canvas/Jump")->getComponent<VirtualButton>();
    // Stops here if the object has no such component, since the pointer is used on the next line.
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->buttonName, "Jump");
    // Relies on the fixture placing Jump over this point near the lower-right corner of an 800 ×
    // 600 screen.
    pointers->press(1, {750, 550});
    h.frames(2);
    EXPECT_TRUE(input->buttonHeld("Jump"));
    pointers->release(1);
    h.frames(2);
    EXPECT_FALSE(input->buttonHeld("Jump"));
}

// The same canvas and pointers, but with no input system in the runtime.
class NoInput : public Buttons {
protected:
    NoInput() : Buttons(false) {}
};

TEST_F(NoInput, ControlsStillWorkTheirPressesWithNothingToPublishTo) {
    VirtualButton& jump = button("Jump", {0, 0});
    Joystick& stick = control<Joystick>("Stick", {300, 200});
    // Names an axis although no input system can receive it; the stick must still follow its
    // finger.
    stick.horizontalAxis = "Horizontal";
    pointers->press(1, {50, 550});
    pointers->press(2, {350, 350});
    h.frames(1);
    // The stick was pressed at its centre, (350, 350) with y down. Moving 100 pixels to the right
    // brings it to its full value of 1.
    pointers->move(2, {450, 350});
    h.frames(1);
    EXPECT_TRUE(jump.held());
    EXPECT_NEAR(stick.value().x, 1.0f, 1e-5f);
    pointers->release(1);
    pointers->release(2);
    h.frames(1);
    EXPECT_FALSE(jump.held());
    // Lifting the finger must also free the stick, so that it no longer belongs to pointer 2.
    EXPECT_FALSE(stick.finger().has_value());
}

} // namespace
} // namespace uitest
