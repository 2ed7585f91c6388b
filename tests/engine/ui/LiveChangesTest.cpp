/*
 * Changes a live UI between frames or from inside a press callback, then checks that drawing and
 * hit testing follow at once. Layout tests build a small tree whose one visible quad has a known
 * corner, so a stale rectangle anywhere above it shows up as a wrong number. Stacking tests ask
 * which control lies under a point without running a frame first, and press tests land two fingers
 * in one frame. The draw list has y down while the layout has y up, so corners are flipped before
 * they are compared.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace uitest {
namespace {

/// Changes made between frames, or by a control's callback in the middle of one, show in what
/// the UI draws and hits next, however they were made.
class LiveChanges : public UiTest {
protected:
    /// Canvas → Panel (400 × 200 at 100, 50) → Fill (stretched, 10 in from each edge) → Dot
    /// (10 × 10, its upper-right corner 5 in from the fill's), the only thing drawn.
    struct Tree {
        // Borrowed from the scene; a pointer dangles once a case destroys its component.
        Canvas* canvas;
        RectTransform* panel;
        RectTransform* fill;
        RectTransform* dot;
        RectTransform* other; // 300 × 100 at the canvas corner, nothing drawn
    };

    // Before any change the dot's upper-right corner is at (485, 235): the panel ends at 100 + 400
    // = 500 and 50 + 200 = 250, the fill takes off 10 and the dot another 5.
    Tree tree(const std::string& name) {
        Tree t{};
        t.canvas = &canvas(name);
        t.panel = &element(t.canvas->object(), "Panel", {100, 50}, {400, 200});
        t.other = &element(t.canvas->object(), "Other", {0, 0}, {300, 100});
        SceneObject& fill = h.scene().createObject("Fill", &t.panel->object());
        t.fill = fill.addComponent<RectTransform>();
        t.fill->setAnchorMin({0, 0});
        t.fill->setAnchorMax({1, 1});
        // With stretched anchors the size delta is added to the parent's size, so -20 leaves 10
        // free at each edge.
        t.fill->setSizeDelta({-20, -20});
        SceneObject& dot = h.scene().createObject("Dot", &fill);
        t.dot = dot.addComponent<RectTransform>();
        t.dot->setAnchorMin({1, 1});
        t.dot->setAnchorMax({1, 1});
        // The pivot in the upper-right corner makes the anchored position place that corner.
        t.dot->setPivot({1, 1});
        t.dot->setSizeDelta({10, 10});
        t.dot->setAnchoredPosition({-5, -5});
        dot.addComponent<Image>();
        return t;
    }

    /// The drawn upper-right corner of the only quad, in screen pixels with y up.
    Vec2 drawnUpperRight() {
        // Relies on vertex 1 of a quad being its upper-right corner. A wrong vertex count is
        // reported, and NaN is returned so that nothing is read past the end of a short list.
        const auto& v = ui->drawList().vertices();
        EXPECT_EQ(v.size(), 4u);
        if (v.size() < 4) return {NAN, NAN};
        return {v[1].x, ui->screenSize().y - v[1].y};
    }

    template <class T>
    static T& field(Component& c, const char* name) {
        // Writes straight to the member's address, so no setter runs and the layout has to notice
        // the new value by itself. The cast is unchecked: T must be the field's declared type.
        return *static_cast<T*>(c.type().field(name)->address(c));
    }
};

TEST_F(LiveChanges, EveryChangeALayoutDependsOnShowsInTheNextDraw) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> setup; // before the first frames
        std::function<void(Tree&)> change;
        Vec2 dotUpperRight; // screen pixels, y up, after the change
        int reports = 0;    // log lines about bad values, however many frames pass
    };
    const float nan = std::nanf("");
    const auto nothing = [](Tree&) {};
    // The returned setup keeps its own copy of the reference size, because the parameter is gone
    // by the time the setup runs.
    const auto scaling = [](Vec2 reference) {
        return [reference](Tree& t) {
            t.canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
            t.canvas->referenceResolution = reference;
        };
    };
    // A wider panel gives 100 + 600 - 15 = 685. The reparented fill keeps its centre (300, 150)
    // but shrinks to 280 × 80, so the dot ends at 300 + 140 - 5 = 435. Scaling by 2 or 0.5
    // multiplies both coordinates. Without the panel's layout the parent counts as a point at
    // (100, 50) and the fill becomes -20 wide: 100 - 10 - 5 = 85. A NaN width reads as 0, giving
    // 100 + 0 - 15 = 85, while the height still counts.
    const Case cases[] = {
        {"the panel's size written through its declared field, as scene data does", nothing,
         [&](Tree& t) { field<Vec2>(*t.panel, "sizeDelta") = {600, 300}; }, {685, 335}},
        {"the panel moved by its transform", nothing,
         [&](Tree& t) { t.panel->transform().setPosition({200, 100, 0}); }, {585, 285}},
        {"the fill moved under a smaller panel, keeping its place on screen", nothing,
         [&](Tree& t) { t.fill->object().setParent(&t.other->object()); }, {435, 185}},
        {"the root canvas's transform moved: the layout puts it back", nothing,
         [&](Tree& t) { t.canvas->transform().setPosition({50, 20, 0}); }, {485, 235}},
        {"the canvas switched to scale with the screen", [](Tree& t) { t.canvas->referenceResolution = {400, 300}; },
         [&](Tree& t) { t.canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize; }, {970, 470}},
        {"the canvas matched to the screen height instead of its width", scaling({800, 300}),
         [&](Tree& t) { t.canvas->matchWidthOrHeight = 1; }, {970, 470}},
        {"the screen shrunk under a canvas that scales with it", scaling({800, 600}),
         [&](Tree&) { ui->setScreenSize({400, 300}); }, {242.5f, 117.5f}},
        {"the panel's layout destroyed: the fill has no parent rectangle left", nothing,
         [&](Tree& t) { h.scene().destroyNow(*t.panel); }, {85, 35}},
        {"a size that is not a number written through the field reads as 0", nothing,
         [&](Tree& t) { field<Vec2>(*t.panel, "sizeDelta") = {nan, 200}; }, {85, 235}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        h.log().clear();
        Tree t = tree(k.what);
        k.setup(t);
        h.frames(2);
        // No setup may move the dot: each leaves the canvas at a scale of 1, so every change
        // starts from the same corner.
        EXPECT_TRUE(near2(drawnUpperRight(), {485, 235}));
        k.change(t);
        // More than one frame, so a bad value reported in each of them would exceed the expected
        // count.
        h.frames(3);
        EXPECT_TRUE(near2(drawnUpperRight(), k.dotUpperRight));
        // Corner 2 is the upper right. The layout's own answer has to agree with what was drawn.
        EXPECT_TRUE(near2(t.dot->worldCorners()[2], k.dotUpperRight));
        EXPECT_EQ(h.log().count("is not a finite number"), k.reports);
        // Hides this case's dot, since drawnUpperRight() expects a single quad, and undoes the
        // case that shrinks the screen.
        t.canvas->object().setActive(false);
        ui->setScreenSize({800, 600});
    }
}

// No frame runs here, so the setters alone must make the corners below them fresh. The first read
// gives the layout a chance to settle on the old numbers.
TEST_F(LiveChanges, ASetterInsideATrustedPassReachesTheChildren) {
    Tree t = tree("Canvas");
    const RectTransform::TrustedPass pass;
    EXPECT_TRUE(near2(t.dot->worldCorners()[2], {485, 235}));
    t.panel->setSizeDelta({600, 300});
    EXPECT_TRUE(near2(t.dot->worldCorners()[2], {685, 335}));
    // Puts the fill's upper-right corner 110 in from the panel's: 700 - 110 - 5 = 585 and 350 -
    // 110 - 5 = 235.
    t.fill->setOffsetMax({-110, -110});
    EXPECT_TRUE(near2(t.dot->worldCorners()[2], {585, 235}));
}

// Adding or removing a canvas changes who decides an object's size. A root canvas takes the
// screen's size, while one below another canvas keeps the size its own rectangle asks for.
TEST_F(LiveChanges, AnObjectGivenACanvasCoversTheScreenWithItsChildren) {
    SceneObject& screen = h.scene().createObject("Screen");
    auto* rt = screen.addComponent<RectTransform>();
    rt->setSizeDelta({100, 100});
    SceneObject& fill = h.scene().createObject("Fill", &screen);
    auto* fillRt = fill.addComponent<RectTransform>();
    fillRt->setAnchorMin({0, 0});
    fillRt->setAnchorMax({1, 1});
    fillRt->setSizeDelta({0, 0});
    fill.addComponent<Image>();
    h.frames(1);
    EXPECT_NEAR(fillRt->rect().width, 100.0f, 1e-3f);
    EXPECT_TRUE(ui->drawList().empty()) << "no canvas, nothing drawn";

    screen.addComponent<Canvas>(); // scales 800 × 600 to the 800 × 600 screen
    h.frames(1);
    ASSERT_EQ(ui->drawList().vertices().size(), 4u);
    EXPECT_TRUE(near2(drawnUpperRight(), {800, 600}));
    EXPECT_NEAR(fillRt->rect().width, 800.0f, 1e-3f);

    SceneObject& nested = h.scene().createObject("Nested", &fill);
    auto* nestedRt = nested.addComponent<RectTransform>();
    nestedRt->setSizeDelta({50, 50});
    nested.addComponent<Canvas>(); // under another canvas: an element of its tree
    h.frames(1);
    EXPECT_NEAR(nestedRt->rect().width, 50.0f, 1e-3f);
    // Only the component goes; the objects stay. The nested canvas has no canvas above it any
    // more, so it grows from 50 to the full 800.
    h.scene().destroyNow(*screen.getComponent<Canvas>());
    h.frames(1);
    EXPECT_NEAR(nestedRt->rect().width, 800.0f, 1e-3f) << "now a root canvas itself";
}

TEST_F(LiveChanges, EqualSortOrdersStackInSceneOrderAsObjectsMove) {
    // Created in one order, placed in another: "A" sits under the first root.
    SceneObject& holder = h.scene().createObject("Holder");
    // B is created first, but A moves under the holder, which is an earlier root than B, so A
    // comes first in scene order.
    Canvas& b = canvas("B");
    Canvas& a = canvas("A");
    a.object().setParent(&holder);
    // Gives a canvas a button over the whole screen, so the control hit at any point tells which
    // canvas is on top.
    const auto cover = [&](Canvas& c) -> Button& {
        RectTransform& rt = element(c.object(), c.object().name() + " cover", {0, 0}, {800, 600});
        with<Image>(rt);
        return with<Button>(rt);
    };
    Button& aButton = cover(a);
    Button& bButton = cover(b);
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &bButton) << "B comes later in the scene";

    // No frame runs between these changes and the queries, so controlAt() must work out the order
    // anew each time. The roots are now the holder, B and A.
    a.object().setParent(nullptr); // now the last root
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &aButton);
    a.setEnabled(false);
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &bButton) << "a switched-off canvas takes nothing";
    a.setEnabled(true);
    b.object().setParent(&holder); // first root again, below A
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &aButton);
    a.object().setParent(&b.object()); // part of B's tree, drawn after B's own cover
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &aButton);
    b.sortOrder = 1;
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &aButton) << "a nested canvas follows its root";
    a.object().setParent(nullptr);
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), &bButton) << "B's higher sort order";

    // Two covers of four vertices each. The canvas that wins the hit test is drawn last, so A's
    // quad comes first in the list.
    h.frames(1);
    ASSERT_EQ(ui->drawList().vertices().size(), 8u);
    a.object().getComponentInChildren<Image>()->color = {1, 0, 0, 1};
    h.frames(1);
    EXPECT_EQ(ui->drawList().vertices()[0].rgba, DrawList2D::packColor({1, 0, 0, 1})) << "A draws first, under B";
}

/// A control class of the game's own: pressing it opens a panel.
class Opener : public Selectable {
public:
    // The base class handles the press first. The panel is looked up through its reference on each
    // press, and nothing opens if that yields null.
    void pointerDown(const PointerSample& p) override {
        Selectable::pointerDown(p);
        if (SceneObject* o = panel.get()) o->setActive(true);
    }
    Ref<SceneObject> panel;
};

// Fingers that land in one frame are placed one after the other, and the second must be tested
// against the UI as the first one's callback left it.
TEST_F(LiveChanges, TheNextFingerInTheSameFrameSeesWhatAPressChanged) {
    Registry::global().add<Opener>("uitest::Opener");
    struct Case {
        const char* what;
        bool gameControl;   // the opener is a control class of the game, not a button
        bool closes;        // the press destroys the popup instead of opening it
    };
    const Case cases[] = {
        {"a button whose press listener opens a popup", false, false},
        {"a control of the game that opens a popup", true, false},
        {"a button whose press listener destroys the popup", false, true},
    };
    // Rises by two per case, so each case presses with fresh finger ids.
    int id = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas& c = canvas(k.what);
        RectTransform& under = element(c.object(), "Under", {400, 0}, {400, 600});
        with<Image>(under);
        Button& underButton = with<Button>(under);
        // Covers the same area as "Under" and is created after it, so while active it takes the
        // presses there.
        RectTransform& popup = element(c.object(), "Popup", {400, 0}, {400, 600});
        with<Image>(popup);
        Button& popupButton = with<Button>(popup);
        // The closing case starts with the popup open, the others with it hidden.
        popup.object().setActive(k.closes);
        RectTransform& open = element(c.object(), "Open", {0, 0}, {100, 100});
        with<Image>(open);
        if (k.gameControl) {
            with<Opener>(open).panel = popup.object().ref();
        } else {
            Button& b = with<Button>(open);
            b.onPressChanged.addListener([&, closes = k.closes](bool down) {
                // The listener also runs on release. Without this return the closing case would
                // destroy the popup a second time.
                if (!down) return;
                if (closes) h.scene().destroyNow(popup.object());
                else popup.object().setActive(true);
            });
        }
        int underPresses = 0;
        underButton.onPressChanged.addListener([&](bool down) { underPresses += down ? 1 : 0; });
        int popupPresses = 0;
        popupButton.onPressChanged.addListener([&](bool down) { popupPresses += down ? 1 : 0; });

        // Both fingers land in the same frame; the first one's press is delivered first.
        pointers->press(id, {50, 550});
        pointers->press(id + 1, {600, 300});
        h.frames(1);
        if (k.closes) {
            EXPECT_EQ(underPresses, 1) << "the popup is gone before the second finger is placed";
        } else {
            EXPECT_EQ(popupPresses, 1);
            EXPECT_EQ(underPresses, 0) << "the popup opened over it first";
        }
        pointers->release(id);
        pointers->release(id + 1);
        h.frames(1);
        // Takes this case's controls out of the way of the next one, which uses the same places.
        c.object().setActive(false);
        id += 2;
    }
}

// Each glyph is a quad of four vertices, so two characters give 8 and five give 20. Going back to
// the shorter text checks that no glyphs of the longer one are left behind.
TEST_F(LiveChanges, ALabelShowsItsNewTextAtTheNextDraw) {
    Canvas& c = canvas();
    Label& label = with<Label>(element(c.object(), "Score", {10, 10}, {300, 50}));
    label.fontSize = 20;
    label.text = "12";
    h.frames(1);
    EXPECT_EQ(ui->drawList().vertices().size(), 8u);
    label.text = "12345";
    h.frames(1);
    EXPECT_EQ(ui->drawList().vertices().size(), 20u);
    label.text = "12";
    h.frames(1);
    EXPECT_EQ(ui->drawList().vertices().size(), 8u);
    EXPECT_EQ(label.layout().glyphs.size(), 2u);
}

} // namespace
} // namespace uitest
