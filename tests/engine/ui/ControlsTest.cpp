/*
 * Drives sliders and buttons with simulated pointers and checks what they report, what they show
 * and which of them a pointer reaches. Pointer actions take effect when a frame runs, so the tests
 * run one before reading the result, while changes made by code are reported at once. Elements are
 * placed from the lower left but pointers count y down from the top, so on a screen 600 high an
 * element covering y 0 to 100 is hit at 550. Events are heard through listeners added in code and,
 * in the last test, through bindings loaded from scene data.
 */
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace uitest {
namespace {

/// Receives bound operations from scene data.
class Receiver : public Component {
public:
    // Scene data refers to operations by these strings. Each method takes what its event carries:
    // a float from a slider, a bool from a press change and nothing from a click.
    static void describe(TypeBuilder<Receiver>& type) {
        type.operation("zoomCountChange", &Receiver::zoomCountChange)
            .operation("fire_Button", &Receiver::fire_Button)
            .operation("unPause", &Receiver::unPause);
    }
    void zoomCountChange(float v) { values.push_back(v); }
    void fire_Button(bool press) { presses.push_back(press); }
    void unPause() { ++clicks; }
    std::vector<float> values;
    std::vector<bool> presses;
    int clicks = 0;
};

class Controls : public UiTest {
protected:
    // Done before a test body runs, because loading scene data that holds a Receiver needs the
    // type to be known.
    Controls() { Registry::global().add<Receiver>("uitest::Receiver"); }

    /// A horizontal slider 200 wide at (100, 100) with a fill and a handle.
    Slider& slider() {
        Canvas& c = canvas();
        RectTransform& rt = element(c.object(), "Slider", {100, 100}, {200, 20});
        with<Image>(rt);
        SceneObject& area = h.scene().createObject("Fill Area", &rt.object());
        auto* areaRt = area.addComponent<RectTransform>();
        // Anchors at opposite corners and no extra size make the area cover the whole slider, so a
        // fraction of the area is the same fraction of the track.
        areaRt->setAnchorMin({0, 0});
        areaRt->setAnchorMax({1, 1});
        areaRt->setSizeDelta({0, 0});
        SceneObject& fill = h.scene().createObject("Fill", &area);
        auto* fillRt = fill.addComponent<RectTransform>();
        // With no size of its own, the fill gets its width from its anchors alone, and those are
        // what the slider moves.
        fillRt->setSizeDelta({0, 0});
        fill.addComponent<Image>();
        Slider* s = &with<Slider>(rt);
        s->fillRect = Ref<RectTransform>(fillRt);
        // From a minimum of 0, each quarter of the track is worth 10.
        s->setMaxValue(40);
        return *s;
    }
};

TEST_F(Controls, SliderReportsCodeAndUserChangesButNotSilentOnes) {
    Slider& s = slider();
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });

    s.setValue(28.5f);
    s.setValue(28.5f); // no change, no report
    s.setValueWithoutNotify(10);
    EXPECT_FLOAT_EQ(s.value(), 10);
    s.setValue(100); // clamped to the maximum
    // Four settings give two reports: the repeated 28.5 and the silent 10 are absent, and 100
    // arrives as the clamped 40.
    ASSERT_EQ(heard, (std::vector<float>{28.5f, 40}));

    // A user drag: press at 3/4 of the track, drag to 1/4 (screen y down from the top).
    const float y = 600 - 110;
    pointers->press(1, {250, y});
    h.frames(1);
    EXPECT_NEAR(s.value(), 30, 1e-3f);
    pointers->move(1, {150, y});
    h.frames(1);
    EXPECT_NEAR(s.value(), 10, 1e-3f);
    pointers->release(1);
    h.frames(1);
    // Two reports came from code and two from the drag. Letting go changes no value and so adds
    // none.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_NEAR(heard[2], 30, 1e-3f);
    EXPECT_NEAR(heard[3], 10, 1e-3f);

    // The fill stretches to the value's fraction of the track.
    EXPECT_NEAR(s.fillRect->anchorMax().x, 0.25f, 1e-5f);
    EXPECT_NEAR(s.fillRect->worldCorners()[2].x, 150, 1e-3f);
}

TEST_F(Controls, SliderRangeChangesClampAndReportAndWholeNumbersRound) {
    Slider& s = slider();
    s.setValue(5);
    std::vector<float> heard;
    s.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // The value 5 lies below the new minimum, so it becomes 8 and is reported as a change.
    s.setMinValue(8); // the per-rifle minimum raises the value
    s.setMaxValue(50); // the value fits: nothing to report
    s.setWholeNumbers(true);
    s.setValue(12.6f);
    // NaN is ignored: nothing is reported, and the value stays at the 13 that 12.6 was rounded to.
    s.setValue(std::nanf(""));
    EXPECT_EQ(heard, (std::vector<float>{8, 13}));
    EXPECT_FLOAT_EQ(s.value(), 13);
}

TEST_F(Controls, SliderDisabledOrNotInteractableIgnoresThePointer) {
    Slider& s = slider();
    s.interactable = false;
    // The same spot sets the slider to 30 in the drag test, so a value still at 0 means that the
    // press was ignored.
    pointers->press(1, {250, 490});
    h.frames(2);
    EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST_F(Controls, ButtonClicksOnReleaseOverItAndReportsPressAndRelease) {
    Canvas& c = canvas();
    RectTransform& rt = element(c.object(), "Fire", {0, 0}, {100, 100});
    // The pointer reaches a button through a graphic on its object. Without the image there would
    // be nothing to hit.
    with<Image>(rt);
    Button& b = with<Button>(rt);
    int clicks = 0;
    std::vector<bool> presses;
    b.onClick.addListener([&] { ++clicks; });
    b.onPressChanged.addListener([&](bool p) { presses.push_back(p); });

    // The press and the release both fall within one frame, and must still give a full press and a
    // click.
    pointers->tap(1, {50, 550});
    h.frames(1);
    EXPECT_EQ(clicks, 1);

    pointers->press(2, {50, 550});
    h.frames(1);
    EXPECT_TRUE(b.isPressed());
    pointers->move(2, {300, 300}); // dragged off: no click, the press still ends
    h.frames(1);
    // Leaving the button ends the press at once, before the finger lifts, so the later release has
    // nothing left to click.
    EXPECT_FALSE(b.isPressed());
    pointers->release(2);
    h.frames(1);
    EXPECT_EQ(clicks, 1);

    pointers->press(3, {50, 550});
    h.frames(1);
    rt.object().setActive(false); // a held button that goes away releases
    // No frame has run since the object was deactivated, so the closing false must be reported
    // from within setActive. The three pairs come from the tap, the drag off and this one, and
    // each true has its false.
    EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false, true, false}));
    pointers->release(3);
    h.frames(1);
    EXPECT_EQ(clicks, 1);

    rt.object().setActive(true);
    b.interactable = false;
    pointers->tap(4, {50, 550});
    h.frames(1);
    // A click made by code is refused as well while the button is not interactable.
    b.click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AHeldButtonMadeNonInteractableReleasesAndFrozenTimeChangesNothing) {
    Canvas& c = canvas();
    RectTransform& rt = element(c.object(), "Reload", {0, 0}, {100, 100});
    with<Image>(rt);
    Button& b = with<Button>(rt);
    int clicks = 0;
    std::vector<bool> presses;
    b.onClick.addListener([&] { ++clicks; });
    b.onPressChanged.addListener([&](bool p) { presses.push_back(p); });

    // The end-of-mission freeze and bullet time slow the game, never the buttons.
    for (float scale : {0.001f, 0.1f, 0.0f}) {
        h.runtime().clock().setTimeScale(scale);
        pointers->tap(1, {50, 550});
        h.frames(1);
    }
    // One click for each of the three scales, zero included, since a tap depends on frames being
    // run and not on game time passing.
    EXPECT_EQ(clicks, 3);
    h.runtime().clock().setTimeScale(1.0f);

    presses.clear();
    pointers->press(2, {50, 550});
    h.frames(1);
    b.interactable = false; // a panel switch disables the control under the finger
    // The release is expected once a frame has run, whereas deactivating the object in the test
    // above reports it immediately.
    h.frames(1);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(b.isPressed());
    b.interactable = true;
    pointers->release(2); // lifting later is not a click, nor a second release
    h.frames(1);
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 3);

    // A listener added by code can be removed by its id; the others stay.
    int other = 0;
    // The two listeners add different amounts so that the sum tells them apart: 1 means that only
    // this one was removed, 101 that both are still there.
    const int id = b.onClick.addListener([&] { other += 100; });
    b.onClick.addListener([&] { ++other; });
    b.onClick.removeListener(id);
    b.click();
    EXPECT_EQ(other, 1);
}

TEST_F(Controls, ButtonStatePicturesSwapAndTintsFollowTheState) {
    auto texture = std::make_shared<Texture>("ui", 64, 64);
    auto picture = [&](const char* name) { return std::make_shared<Sprite>(Sprite{name, texture, 0, 0, 32, 32}); };
    Canvas& c = canvas();
    RectTransform& rt = element(c.object(), "Btn", {0, 0}, {100, 100});
    Image& img = with<Image>(rt);
    img.sprite = picture("btn");
    Button& b = with<Button>(rt);
    b.transition = Transition::SpriteSwap;
    // The pictures stand for highlighted, pressed and disabled, in that order. Normal has no
    // entry, as it uses the image's own picture.
    b.setSpriteState({picture("btn_h"), picture("btn_p"), picture("btn_d")});

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    // The steps build on each other and cannot be reordered: the release, for example, highlights
    // only because the mouse is still over the button from the steps before.
    const Step steps[] = {
        {"normal shows the image's own picture", [] {}, "btn"},
        {"a hovering mouse highlights", [&] { pointers->hover({50, 550}, 0); }, "btn_h"},
        {"pressed", [&] { pointers->press(0, {50, 550}, true); }, "btn_p"},
        {"released over it: highlighted again", [&] { pointers->release(0); }, "btn_h"},
        {"mouse away: normal", [&] { pointers->hover({500, 100}, 0); }, "btn"},
        {"not interactable: disabled", [&] { b.interactable = false; }, "btn_d"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        h.frames(1);
        ASSERT_TRUE(img.activeSprite());
        EXPECT_EQ(img.activeSprite()->name, s.shown);
        EXPECT_EQ(img.sprite->name, "btn") << "the normal picture is never overwritten";
    }

    b.transition = Transition::ColorTint;
    // The last step left the button disabled, and a disabled button would ignore the press below.
    b.interactable = true;
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    pointers->press(0, {50, 550}, true);
    h.frames(1);
    EXPECT_FLOAT_EQ(img.drawColor().r, 0.5f);
    pointers->release(0);
    h.frames(1);
    // The mouse is still over the button after the release, so it takes the highlight tint, not
    // the normal one. The test sets no highlight colour, so 0.96 is the default.
    EXPECT_FLOAT_EQ(img.drawColor().r, 0.96f);
}

TEST_F(Controls, HitsGoToTheTopmostTargetRespectingSortOrderAndRaycastFlags) {
    Canvas& back = canvas("Back", 5);
    Canvas& front = canvas("Front", 0);
    // "Front" is created later but sorts first, so "Back" (order 5) draws over it.
    RectTransform& under = element(front.object(), "Under", {0, 0}, {200, 200});
    Button& underButton = with<Button>(under);
    with<Image>(under);
    RectTransform& over = element(back.object(), "Over", {0, 0}, {100, 100});
    Button& overButton = with<Button>(over);
    Image& overImage = with<Image>(over);
    RectTransform& label = element(back.object(), "Caption", {0, 0}, {100, 100});
    Label& caption = with<Label>(label);

    // All three elements cover this point. The caption is on top and has no control, so the answer
    // is null and the search does not go on to the button beneath.
    EXPECT_EQ(ui->controlAt(h.runtime(), {50, 550}), nullptr) << "the caption on top blocks the button";
    caption.raycastTarget = false;
    EXPECT_EQ(ui->controlAt(h.runtime(), {50, 550}), &overButton);
    // With its image no longer a target, the upper button cannot be hit, and the point falls
    // through to the button on the other canvas.
    overImage.raycastTarget = false;
    EXPECT_EQ(ui->controlAt(h.runtime(), {50, 550}), &underButton);
    overImage.raycastTarget = true;
    back.sortOrder = -1;
    EXPECT_EQ(ui->controlAt(h.runtime(), {50, 550}), &underButton) << "lower sort order goes under";
    // At x 150 only "Under", which is 200 wide, remains, and at x 250 there is nothing at all.
    EXPECT_EQ(ui->controlAt(h.runtime(), {150, 550}), &underButton);
    EXPECT_EQ(ui->controlAt(h.runtime(), {250, 550}), nullptr);
    const auto hits = ui->raycast(h.runtime(), {50, 550});
    // Hits are listed from the top down. The caption covers the point too but is left out, because
    // its raycast flag is still off.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->object().name(), "Under");
    EXPECT_EQ(hits[1]->object().name(), "Over");
}

TEST_F(Controls, SceneFileBindingsCallOperationsByName) {
    h.loadFixture("ui/bound_controls.json");
    // The tap positions below assume an 800 by 600 screen, so the size is set after the scene has
    // been loaded.
    ui->setScreenSize({800, 600});
    auto* receiver = h.scene().findByName("Receiver")->getComponent<Receiver>();
    auto* zoom = h.scene().findByName("Canvas/Zoom")->getComponent<Slider>();
    ASSERT_TRUE(receiver && zoom);
    zoom->setValue(28.5f);
    pointers->tap(1, {50, 550}); // the fire button, lower left
    h.frames(1);
    // The first tap has ended, so its pointer number can be used again.
    pointers->tap(1, {750, 50}); // the resume button, upper right
    h.frames(1);
    EXPECT_EQ(receiver->values, (std::vector<float>{28.5f}));
    EXPECT_EQ(receiver->presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(receiver->clicks, 1);

    // A copy's bindings still reach the same receiver; a binding to a missing operation logs once.
    SceneObject& copy = h.scene().instantiate(*h.scene().findByName("Canvas/Zoom"), std::nullopt, std::nullopt,
                                              h.scene().findByName("Canvas"));
    copy.getComponent<Slider>()->setValue(12);
    // Making the copy reports nothing by itself: the receiver hears 12 once, from the copy's own
    // change.
    EXPECT_EQ(receiver->values, (std::vector<float>{28.5f, 12}));
    auto* broken = h.scene().findByName("Canvas/Broken")->getComponent<Button>();
    broken->click();
    broken->click();
    // Both clicks fail to find the operation, but only the first may log it, or a button pressed
    // often would flood the log.
    EXPECT_EQ(h.log().count("bound operation \"noSuchOperation\" not found"), 1);
}

} // namespace
} // namespace uitest
