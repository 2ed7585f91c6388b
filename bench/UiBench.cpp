// One frame of the retained UI on a mission-sized HUD (about 80 elements: labels, images,
// buttons, a zoom slider, a walk stick and a look pad, plus a pause panel that stays hidden),
// with 0, 1 or 3 fingers held and moving. The frame is the runtime's step with only the
// pointers, the input system and the UI system in it, so nearly all of it is the UI's pointer
// delivery, layout and drawing. Run from a Release build:
//   build/release/bench/bench_UiBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualButton.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine;
using namespace engine::ui;

// Both the size handed to the UI system and the height that centreOf flips against, so pointer
// positions and the drawn layout agree only while both use this one value.
constexpr Vec2 kScreen{1280, 720};

struct Hud {
    // Counts what element and stretched create. The Canvas object is made directly and so is not
    // in it; a full build gives 79, nine of them in the hidden pause panel.
    int elements = 0;
    // What the fingers hold: the walk stick, the look pad, the fire button.
    Ref<RectTransform> held[3];
};

/// The element's centre in window pixels (y down), where a finger lands on it.
Vec2 centreOf(RectTransform& rt) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. World y runs up and
    // window y runs down: a centre 100 above the bottom edge becomes 720 - 100 = 620.
    const auto c = rt.worldCorners();
    const Vec2 mid = (c[0] + c[2]) * 0.5f;
    return {mid.x, kScreen.y - mid.y};
}

/// An element with its anchors and pivot at one point of the parent, `pos` from there.
RectTransform& element(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                       Hud& hud) {
    // With both anchors on the same point, the size delta is the element's own size. As the pivot
    // is that point too, anchor {1, 1} with pos {-20, -80} puts the element's top right corner 20
    // left of and 80 below the parent's.
    SceneObject& o = s.createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setPivot(anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    ++hud.elements;
    return *rt;
}

// Fills the parent: the anchors sit on its opposite corners, and a zero size delta adds nothing to
// the span between them.
RectTransform& stretched(Scene& s, SceneObject& parent, const std::string& name, Hud& hud) {
    SceneObject& o = s.createObject(name, &parent);
    auto* rt = o.addComponent<RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    ++hud.elements;
    return *rt;
}

// A fixed 160 by 30 text element. It is no raycast target, so a finger on the text reaches the
// control behind it.
void label(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, const std::string& text,
           Hud& hud) {
    auto& l = *element(s, parent, name, anchor, pos, {160, 30}, hud).object().addComponent<Label>();
    l.text = text;
    l.fontSize = 18;
    l.raycastTarget = false;
}

// The image and the Button share one object, and the caption is a child stretched over the whole
// face. The caption must stay out of raycasts, or it would cover the very area that has to take
// the press.
Button& button(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Hud& hud) {
    RectTransform& rt = element(s, parent, name, anchor, pos, {64, 64}, hud);
    rt.object().addComponent<Image>();
    auto* b = rt.object().addComponent<Button>();
    auto& caption = *stretched(s, rt.object(), name + "Text", hud).object().addComponent<Label>();
    caption.text = name;
    caption.fontSize = 14;
    caption.raycastTarget = false;
    return *b;
}

// Builds a stick whose axis names come from its own name: "Walk" drives "WalkX" and "WalkY". The
// background image is left as the surface a finger lands on, while the knob, drawn over its
// centre, is taken out of raycasts. The returned element is the background, so its centre is where
// a finger should be put.
RectTransform& stick(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                     JoystickMode mode, Hud& hud) {
    RectTransform& rt = element(s, parent, name, anchor, pos, {220, 220}, hud);
    rt.object().addComponent<Image>()->color = {1, 1, 1, 0.3f};
    auto* j = rt.object().addComponent<Joystick>();
    j->mode = mode;
    j->horizontalAxis = name + "X";
    j->verticalAxis = name + "Y";
    j->radius = 80;
    RectTransform& knob = element(s, rt.object(), name + "Knob", {0.5f, 0.5f}, {0, 0}, {90, 90}, hud);
    knob.object().addComponent<Image>()->raycastTarget = false;
    j->handleRect = Ref<RectTransform>(&knob);
    return rt;
}

/// Roughly the mission HUD: a top bar of read-outs, a column of weapon buttons, the zoom
/// slider, two sticks, a kill feed and a hidden pause panel.
void buildHud(Scene& s, Hud& hud) {
    // Fills hud as it goes: the element count through the helpers, and the three held controls,
    // which the benchmark needs before it can place a finger.
    SceneObject& root = s.createObject("Canvas");
    auto* canvas = root.addComponent<Canvas>();
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1.0f;
    SceneObject& hudRoot = stretched(s, root, "Hud", hud).object();

    SceneObject& top = element(s, hudRoot, "TopBar", {0.5f, 1}, {0, 0}, {800, 60}, hud).object();
    top.addComponent<Image>()->color = {0, 0, 0, 0.4f};
    const char* readouts[] = {"Score", "Time", "Ammo", "Enemies", "Level", "Money"};
    for (int i = 0; i < 6; ++i) {
        // Slots are 120 wide at a step of 130, leaving gaps of 10. The last starts at 20 + 130 * 5
        // = 670 and ends at 790, inside the 800 wide bar.
        SceneObject& slot = element(s, top, std::string(readouts[i]) + "Slot", {0, 0.5f}, {20.0f + 130 * i, 0},
                                    {120, 50}, hud)
                                .object();
        slot.addComponent<Image>()->raycastTarget = false;
        label(s, slot, std::string(readouts[i]) + "Value", {0, 0.5f}, {40, 0}, "12345", hud);
    }

    SceneObject& health = element(s, hudRoot, "Health", {0, 1}, {20, -80}, {240, 24}, hud).object();
    health.addComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
    stretched(s, health, "HealthFill", hud).object().addComponent<Image>()->color = {0.8f, 0.1f, 0.1f, 1};
    label(s, health, "HealthText", {0.5f, 0.5f}, {0, 0}, "100 / 100", hud);

    SceneObject& weapons = element(s, hudRoot, "Weapons", {1, 0.5f}, {-10, 0}, {90, 420}, hud).object();
    const char* names[] = {"Fire", "Reload", "Zoom", "Jump", "Run", "Crouch"};
    for (int i = 0; i < 6; ++i) {
        Button& b = button(s, weapons, names[i], {0.5f, 1}, {0, -10.0f - 70 * i}, hud);
        // Only the fire button is kept for a finger. It takes index 2, the one whose movement the
        // frame loop scales down.
        if (i == 0) hud.held[2] = Ref<RectTransform>(b.object().getComponent<RectTransform>());
    }

    SceneObject& zoom = element(s, hudRoot, "ZoomSlider", {1, 0.5f}, {-110, 0}, {30, 300}, hud).object();
    zoom.addComponent<Image>()->color = {1, 1, 1, 0.2f};
    auto* slider = zoom.addComponent<Slider>();
    slider->direction = SliderDirection::BottomToTop;
    RectTransform& fillArea = stretched(s, zoom, "FillArea", hud);
    RectTransform& fill = stretched(s, fillArea.object(), "Fill", hud);
    fill.object().addComponent<Image>();
    RectTransform& handleArea = stretched(s, zoom, "HandleArea", hud);
    RectTransform& handle = element(s, handleArea.object(), "Handle", {0.5f, 0.5f}, {0, 0}, {40, 20}, hud);
    handle.object().addComponent<Image>();
    slider->fillRect = Ref<RectTransform>(&fill);
    slider->handleRect = Ref<RectTransform>(&handle);

    // The index decides who is held: the benchmark presses from 0 upwards, so one finger holds the
    // walk stick alone and three hold both sticks and the fire button.
    hud.held[0] = Ref<RectTransform>(&stick(s, hudRoot, "Walk", {0, 0}, {40, 40}, JoystickMode::Stick, hud));
    hud.held[1] = Ref<RectTransform>(&stick(s, hudRoot, "Look", {1, 0}, {-160, 70}, JoystickMode::Touchpad, hud));

    SceneObject& feed = element(s, hudRoot, "KillFeed", {0.5f, 1}, {0, -90}, {300, 160}, hud).object();
    for (int i = 0; i < 5; ++i) {
        // Rows hang from the top of the feed, 28 high at a step of 30. The fifth starts at -120
        // and ends at -148, within the 160 high feed.
        SceneObject& row = element(s, feed, "Row" + std::to_string(i), {0, 1}, {0, -30.0f * i}, {300, 28}, hud).object();
        row.addComponent<Image>()->color = {0, 0, 0, 0.3f};
        label(s, row, "Row" + std::to_string(i) + "Text", {0, 0.5f}, {30, 0}, "Headshot +100", hud);
        element(s, row, "Row" + std::to_string(i) + "Icon", {0, 0.5f}, {2, 0}, {24, 24}, hud)
            .object()
            .addComponent<Image>();
    }

    SceneObject& scope = element(s, hudRoot, "ScopeInfo", {0.5f, 0}, {0, 20}, {200, 40}, hud).object();
    scope.addComponent<Image>()->raycastTarget = false;
    label(s, scope, "Distance", {0.5f, 0.5f}, {0, 0}, "620 m", hud);
    label(s, scope, "Wind", {1, 0.5f}, {0, 0}, "2 m/s", hud);

    SceneObject& goals = element(s, hudRoot, "Objectives", {0, 1}, {20, -120}, {220, 100}, hud).object();
    goals.addComponent<Image>()->color = {0, 0, 0, 0.3f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "Goal" + std::to_string(i);
        // Each goal takes 32 units of height. The third tick starts at -4 - 64 = -68 and the third
        // text at -66, and both end inside the 100 high panel.
        element(s, goals, n + "Tick", {0, 1}, {4, -4.0f - 32 * i}, {24, 24}, hud).object().addComponent<Image>();
        label(s, goals, n + "Text", {0, 1}, {32, -2.0f - 32 * i}, "Eliminate the commander", hud);
    }
    SceneObject& map = element(s, hudRoot, "Minimap", {1, 1}, {-20, -80}, {120, 120}, hud).object();
    map.addComponent<Image>()->color = {0.1f, 0.3f, 0.1f, 0.6f};
    for (int i = 0; i < 4; ++i)
        element(s, map, "Marker" + std::to_string(i), {0.5f, 0.5f}, {-40.0f + 25 * i, 10.0f * i}, {8, 8}, hud)
            .object()
            .addComponent<Image>()
            ->raycastTarget = false;

    SceneObject& pause = stretched(s, root, "PausePanel", hud).object();
    pause.addComponent<Image>()->color = {0, 0, 0, 0.7f};
    for (int i = 0; i < 4; ++i) button(s, pause, "Menu" + std::to_string(i), {0.5f, 0.5f}, {0, 100.0f - 70 * i}, hud);
    // Switched off only once its buttons exist. The panel and its children stay in the scene and
    // in the element count, so the counter is higher than the number of elements on show.
    pause.setActive(false);
}

/// Fingers held on the sticks (and the fire button), circling a little every frame.
void BM_UiFrame(benchmark::State& state) {
    log::setPrintLevel(log::Level::Error); // the sticks' axes are not in an input mapping
    registerUiComponents(Registry::global());
    RuntimeOptions options;
    // Gives each step the same simulated time, so the measured speed of the machine does not
    // change what a frame has to do.
    options.fixedFrameTime = 1.0f / 60.0f;
    Runtime rt(options);
    auto& pointers = rt.addSystem(std::make_unique<ScriptedPointers>());
    rt.addSystem(std::make_unique<Input>());
    auto& ui = rt.addSystem(std::make_unique<UiSystem>());
    ui.setScreenSize(kScreen);
    // The UI reads the fingers from this object, which the runtime owns, so a press or move made
    // here reaches the controls in a later step.
    ui.setPointerInput(&pointers);
    Hud hud;
    // The builder holds hud by reference and runs during loadSceneNow, so hud has to outlive that
    // call and its refs are set only afterwards.
    rt.setSceneBuilder(0, "hud", [&](Scene& s) { buildHud(s, hud); });
    if (!rt.loadSceneNow(0)) state.SkipWithError("the HUD did not build");

    const int fingers = static_cast<int>(state.range(0));
    Vec2 centres[3];
    // Taken once, before any finger moves. The loop offsets from these fixed points, so the
    // fingers circle and do not drift away from their controls.
    for (int f = 0; f < 3; ++f) centres[f] = centreOf(*hud.held[f]);
    // Pointer ids start at 1, and the loop must use the same f + 1 for its moves, or it would move
    // a pointer that was never pressed.
    for (int f = 0; f < fingers; ++f) pointers.press(f + 1, centres[f]);
    rt.runFrames(10); // text rasterised, presses taken
    float angle = 0;
    for (auto _ : state) {
        // A turn takes about 63 frames (2 pi / 0.1), so the position differs from one frame to the
        // next and the UI has a drag to handle each time.
        angle += 0.1f;
        const Vec2 wobble{30 * std::cos(angle), 30 * std::sin(angle)};
        // The sticks get the full circle of 30 pixels. The fire button gets a fifth of it, 6
        // pixels, which keeps the finger well within a button 64 units wide.
        for (int f = 0; f < fingers; ++f) pointers.move(f + 1, centres[f] + (f == 2 ? wobble * 0.2f : wobble));
        rt.step();
        benchmark::DoNotOptimize(ui.drawList().vertices().data());
    }
    state.counters["elements"] = hud.elements;
    // Each quad has four vertices in the draw list, so this is the quad count of the last frame.
    state.counters["quads"] = static_cast<double>(ui.drawList().vertices().size() / 4);
    // Checks that the run measured what it claims. The count must equal the number of fingers:
    // with one finger the other two controls have to be unpressed, and with none a single pressed
    // control fails the run. An empty ref or a missing Selectable counts as not pressed.
    int pressed = 0;
    for (const Ref<RectTransform>& r : hud.held)
        if (const Selectable* control = r ? r->object().getComponent<Selectable>() : nullptr)
            pressed += control->isPressed() ? 1 : 0;
    state.counters["pressed"] = pressed;
    if (pressed != fingers) state.SkipWithError("a finger does not hold its control");
}
// The argument is the number of fingers: none for the idle HUD, one for the walk stick, three for
// everything in held.
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
