/*
 * Checks where UI rectangles end up on screen, given their anchors, pivot, offsets and canvas
 * scale. The tests build small trees under a canvas from the fixture, change layout values through
 * setters or the transform, and compare corners and offsets with figures worked out by hand.
 * Corners come back as lower-left, upper-left, upper-right, lower-right, in screen pixels with y
 * up. No test runs a frame, so a value read after a change must already reflect it.
 */
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class RectLayout : public UiTest {};

// Anchors are fractions of the parent, and the pivot is the point of the rect that
// anchoredPosition places. In the upper-right case the anchors land at (500, 250), the shift of
// (-5, -5) puts the pivot corner at (495, 245), and the 50 × 30 size puts the lower-left corner at
// (445, 215).
struct LayoutCase {
    const char* what;
    // sizeDelta is added to the distance between the anchors, so it is the plain size for point
    // anchors. Stretched over the 400 × 200 parent, {-20, -10} gives a rect of 380 × 190.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected, parent 400 × 200 whose lower-left corner is at screen (100, 50).
    Vec2 lowerLeft, upperRight; // screen pixels, y up
    // Each rect corner measured from its own anchor corner. For the full stretch, (110, 55) -
    // (100, 50) gives (10, 5) and (490, 245) - (500, 250) gives (-10, -5).
    Vec2 offsetMin, offsetMax;
};

TEST_F(RectLayout, AnchorsOffsetsAndPivotsPlaceTheRectInItsParent) {
    const LayoutCase cases[] = {
        {"centre point anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40},
         {250, 130}, {350, 170}, {-50, -20}, {50, 20}},
        {"lower-left anchor, lower-left pivot, moved", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40},
         {110, 70}, {140, 110}, {10, 20}, {40, 60}},
        {"upper-right anchor, upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30},
         {445, 215}, {495, 245}, {-55, -35}, {-5, -5}},
        {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
         {110, 55}, {490, 245}, {10, 5}, {-10, -5}},
        {"horizontal stretch, pinned to the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30},
         {100, 210}, {500, 240}, {0, -40}, {0, -10}},
        {"stretch with an off-centre pivot and a shift", {0, 0}, {1, 1}, {0, 0}, {15, 5}, {0, 0},
         {115, 55}, {515, 255}, {15, 5}, {15, 5}},
    };
    Canvas& c = canvas();
    RectTransform& parent = element(c.object(), "Parent", {100, 50}, {400, 200});
    for (const LayoutCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Rects of earlier cases stay under the same parent, which must not matter: placement
        // depends on the parent's rect, not on siblings.
        SceneObject& o = h.scene().createObject(k.what, &parent.object());
        auto* rt = o.addComponent<RectTransform>();
        rt->setAnchorMin(k.anchorMin);
        rt->setAnchorMax(k.anchorMax);
        rt->setPivot(k.pivot);
        rt->setSizeDelta(k.sizeDelta);
        rt->setAnchoredPosition(k.anchoredPosition);
        const auto corners = rt->worldCorners();
        EXPECT_TRUE(near2(corners[0], k.lowerLeft));
        EXPECT_TRUE(near2(corners[1], {k.lowerLeft.x, k.upperRight.y}));
        EXPECT_TRUE(near2(corners[2], k.upperRight));
        EXPECT_TRUE(near2(corners[3], {k.upperRight.x, k.lowerLeft.y}));
        EXPECT_TRUE(near2(rt->offsetMin(), k.offsetMin));
        EXPECT_TRUE(near2(rt->offsetMax(), k.offsetMax));
        const UiRect r = rt->rect();
        // Nothing in this tree is scaled, so the size in the element's own units must equal the
        // distance in pixels.
        EXPECT_TRUE(near2({r.width, r.height}, k.upperRight - k.lowerLeft));
    }
}

TEST_F(RectLayout, OffsetSettersMoveOneCornerAndStretchedChildrenFollowTheParent) {
    Canvas& c = canvas();
    RectTransform& parent = element(c.object(), "Parent", {0, 0}, {200, 100});
    SceneObject& o = h.scene().createObject("Child", &parent.object());
    auto* rt = o.addComponent<RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    // Each setter must leave the opposite corner alone. The upper-right one then lies at (200 -
    // 30, 100 - 5) = (170, 95).
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -5});
    EXPECT_TRUE(near2(rt->worldCorners()[0], {10, 20}));
    EXPECT_TRUE(near2(rt->worldCorners()[2], {170, 95}));
    EXPECT_TRUE(near2(rt->offsetMin(), {10, 20}));
    EXPECT_TRUE(near2(rt->offsetMax(), {-30, -5}));

    // The parent's pivot is its lower-left corner, so it grows only right and up, and the child's
    // far corner moves to (400 - 30, 300 - 5).
    parent.setSizeDelta({400, 300});
    EXPECT_TRUE(near2(rt->worldCorners()[2], {370, 295})) << "stretched anchors keep their insets";
    EXPECT_TRUE(near2(rt->offsetMin(), {10, 20}));
}

TEST_F(RectLayout, MovingTheTransformMovesTheElementAndReparentingKeepsItOnScreen) {
    Canvas& c = canvas();
    RectTransform& a = element(c.object(), "A", {100, 100}, {200, 200});
    RectTransform& b = element(c.object(), "B", {400, 300}, {100, 100});
    RectTransform& item = element(a.object(), "Item", {10, 10}, {20, 20});
    EXPECT_TRUE(near2(item.worldCorners()[0], {110, 110}));

    item.transform().setPosition({150, 160, 0}); // pivot is the lower-left corner
    // The position is read back relative to A's lower-left corner: (150 - 100, 160 - 100).
    EXPECT_TRUE(near2(item.anchoredPosition(), {50, 60}));
    EXPECT_TRUE(near2(item.worldCorners()[0], {150, 160}));

    item.object().setParent(&b.object()); // keeps the world pose
    EXPECT_TRUE(near2(item.worldCorners()[0], {150, 160}));
    // The element has not moved, so its anchored position had to be rewritten against B's corner
    // at (400, 300): (150 - 400, 160 - 300).
    EXPECT_TRUE(near2(item.anchoredPosition(), {-250, -140}));

    item.setAnchoredPosition({5, 5});
    EXPECT_TRUE(near2(item.worldCorners()[0], {405, 305}));
}

TEST_F(RectLayout, ScaleAndRotationOfTheTransformShowInTheWorldCorners) {
    Canvas& c = canvas();
    RectTransform& rt = element(c.object(), "Box", {100, 100}, {40, 20});
    // Scaling works about the pivot, here the lower-left corner, so that corner stays put while
    // the 40 × 20 box covers 80 × 40 pixels.
    rt.transform().setLocalScale({2, 2, 1});
    auto corners = rt.worldCorners();
    EXPECT_TRUE(near2(corners[0], {100, 100}));
    EXPECT_TRUE(near2(corners[2], {180, 140}));
    // Back to unit scale, so the corners below show the rotation alone.
    rt.transform().setLocalScale({1, 1, 1});
    rt.transform().setLocalEulerAngles({0, 0, 90});
    corners = rt.worldCorners();
    // A quarter turn about the pivot: the box now spans 20 across and 40 up (or down).
    EXPECT_NEAR(std::fabs(corners[2].x - corners[0].x), 20.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(corners[2].y - corners[0].y), 40.0f, 1e-3f);
}

struct ScaleCase {
    const char* what;
    CanvasScaleMode mode;
    Vec2 reference;
    // Weight between the width ratio (0) and the height ratio (1). At 0.5 the ratios 1600 / 800 =
    // 2 and 2400 / 600 = 4 are averaged as exponents, giving 2^1.5 = 2.828 rather than 3.
    float match;
    Vec2 screen;
    float scale;
};

TEST_F(RectLayout, CanvasScaleFollowsTheScreenAndTheReferenceResolution) {
    const ScaleCase cases[] = {
        {"constant pixel size", CanvasScaleMode::ConstantPixelSize, {800, 600}, 0, {1600, 1200}, 1.0f},
        {"match width", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 0, {1600, 900}, 2.0f},
        {"match height", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 1, {1600, 900}, 1.5f},
        {"halfway blends logarithmically", CanvasScaleMode::ScaleWithScreenSize, {800, 600}, 0.5f, {1600, 2400},
         2.8284271f},
        {"portrait phone against a landscape reference", CanvasScaleMode::ScaleWithScreenSize, {1920, 1080}, 0,
         {1080, 1920}, 0.5625f},
        {"zero reference falls back to 1", CanvasScaleMode::ScaleWithScreenSize, {0, 600}, 0, {1600, 900}, 1.0f},
    };
    Canvas& c = canvas();
    // One canvas serves all cases, so every setting has to be assigned anew each time round.
    for (const ScaleCase& k : cases) {
        SCOPED_TRACE(k.what);
        c.scaleMode = k.mode;
        c.referenceResolution = k.reference;
        c.matchWidthOrHeight = k.match;
        ui->setScreenSize(k.screen);
        EXPECT_NEAR(c.currentScale(), k.scale, 1e-4f);
        auto* rt = c.object().getComponent<RectTransform>();
        const UiRect r = rt->rect();
        // The canvas rect is in canvas units and shrinks as the scale grows: at scale 2 a 1600
        // pixel screen is 800 units wide. Multiplied back, it must cover the screen exactly.
        EXPECT_NEAR(r.width * k.scale, k.screen.x, 1e-2f);
        EXPECT_NEAR(r.height * k.scale, k.screen.y, 1e-2f);
        const auto corners = rt->worldCorners();
        EXPECT_TRUE(near2(corners[0], {0, 0}, 1e-2f));
        EXPECT_TRUE(near2(corners[2], k.screen, 1e-2f));
    }
}

TEST_F(RectLayout, ScreenAreaOfAnElementOnAScaledPortraitCanvas) {
    // A 1080 × 1920 phone, layout designed at 540 wide: one canvas unit is two pixels.
    ui->setScreenSize({1080, 1920});
    Canvas& c = canvas();
    c.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Width and height both give a ratio of 2, so the scale does not depend on the match setting.
    c.referenceResolution = {540, 960};
    auto* root = c.object().getComponent<RectTransform>();
    EXPECT_NEAR(root->rect().width, 540.0f, 1e-3f);
    EXPECT_NEAR(root->rect().height, 960.0f, 1e-3f);
    // Top-left corner at pixel (100, 1500) from the bottom: canvas units (50, 750).
    RectTransform& panel = element(c.object(), "Panel", {50, 650}, {200, 50});
    // The top edge is at 650 + 50 = 700 units, or 1400 pixels; the right edge is at 50 + 200 = 250
    // units, or 500 pixels.
    const auto corners = panel.worldCorners();
    EXPECT_TRUE(near2(corners[1], {100, 1400}));
    EXPECT_TRUE(near2(corners[2], {500, 1400}));
    panel.setAnchoredPosition({50, 700});
    EXPECT_TRUE(near2(panel.worldCorners()[1], {100, 1500}));
    // Flips to a distance from the top of the screen: 1920 - 1500.
    EXPECT_NEAR(1920.0f - panel.worldCorners()[1].y, 420.0f, 1e-3f);
    EXPECT_NEAR(panel.rect().width * (1080.0f / root->rect().width), 400.0f, 1e-3f);
}

TEST_F(RectLayout, TemplateCopiesKeepTheirLayoutOrTakeTheGivenPosition) {
    Canvas& c = canvas();
    SceneObject& t = h.scene().createTemplate("Popup");
    auto* trt = t.addComponent<RectTransform>();
    trt->setAnchorMin({0, 0});
    trt->setAnchorMax({0, 0});
    trt->setPivot({0, 0});
    trt->setSizeDelta({10, 10});
    trt->setAnchoredPosition({30, 40});
    SceneObject& plain = h.scene().instantiate(t, std::nullopt, std::nullopt, &c.object());
    EXPECT_TRUE(near2(plain.getComponent<RectTransform>()->worldCorners()[0], {30, 40}));
    // Created without a parent, the copy takes this as its world position, and setParent then
    // keeps it on screen. The corner matches the position only because the template's pivot is {0,
    // 0}.
    SceneObject& placed = h.scene().instantiate(t, Vec3{300, 200, 0});
    placed.setParent(&c.object());
    EXPECT_TRUE(near2(placed.getComponent<RectTransform>()->worldCorners()[0], {300, 200}));
}

} // namespace
} // namespace uitest
