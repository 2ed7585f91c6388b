#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace uitest {
namespace {

/// Captions floating over pickups: world-space canvases seen through a camera.
class WorldCanvas : public UiTest {
protected:
    WorldCanvas() {
        registerRenderComponents(Registry::global());
        cameraObject = &h.scene().createObject("Main Camera");
        camera = cameraObject->addComponent<Camera>();
    }

    /// A 200 × 100 unit panel at `position`, 100 units to the metre, facing the camera.
    RectTransform& panel(const std::string& name, Vec3 position) {
        SceneObject& o = h.scene().createObject(name);
        auto* c = o.addComponent<Canvas>();
        c->renderMode = CanvasRenderMode::WorldSpace;
        auto* rt = o.getComponent<RectTransform>();
        rt->setSizeDelta({200, 100});
        o.transform().setPosition(position);
        o.transform().setLocalScale({0.01f, 0.01f, 0.01f});
        return *rt;
    }

    /// The draw-list corners of quad `i` (top left, top right, bottom right, bottom left).
    std::vector<Vec2> quad(std::size_t i) {
        const auto& v = ui->drawList().vertices();
        std::vector<Vec2> out;
        for (std::size_t k = 0; k < 4 && i * 4 + k < v.size(); ++k) out.push_back({v[i * 4 + k].x, v[i * 4 + k].y});
        return out;
    }
    std::size_t quadCount() { return ui->drawList().vertices().size() / 4; }

    Vec2 projected(Vec3 world) {
        const Vec3 p = camera->worldToScreenPoint(world, ui->screenSize());
        return {p.x, ui->screenSize().y - p.y};
    }

    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WorldCanvas, PanelsAreProjectedThroughTheCameraAndCulledBehindIt) {
    RectTransform& rt = panel("Caption", {1, 0.5f, 10});
    with<Image>(rt).color = {1, 0, 0, 1};
    h.frames(1);
    // The layout sizes the panel but leaves its placement in the level alone.
    EXPECT_EQ(rt.transform().position(), (Vec3{1, 0.5f, 10}));
    ASSERT_EQ(quadCount(), 1u);
    const auto corners = rt.worldCorners3(); // lower left, upper left, upper right, lower right
    EXPECT_TRUE(near2({corners[1].x, corners[1].y}, {0, 1})); // 2 m × 1 m around the pivot at (1, 0.5)
    const std::vector<Vec2> q = quad(0);
    EXPECT_TRUE(near2(q[0], projected(corners[1])));
    EXPECT_TRUE(near2(q[2], projected(corners[3])));
    // Farther away it covers fewer pixels, centred where its pivot projects.
    rt.transform().setPosition({0, 0, 20});
    h.frames(1);
    const std::vector<Vec2> far = quad(0);
    EXPECT_NEAR(far[1].x - far[0].x, (q[1].x - q[0].x) / 2, 0.5f);
    EXPECT_TRUE(near2((far[0] + far[2]) * 0.5f, {400, 300}, 0.5f));

    for (Vec3 behind : {Vec3{0, 0, -5}, Vec3{0, 0, 0.1f}}) { // behind, and inside the near plane
        rt.transform().setPosition(behind);
        h.frames(1);
        EXPECT_EQ(quadCount(), 0u) << behind.z;
    }
    camera->setEnabled(false); // no camera draws the world: no panel either
    rt.transform().setPosition({0, 0, 10});
    h.frames(1);
    EXPECT_EQ(quadCount(), 0u);
}

TEST_F(WorldCanvas, FartherPanelsDrawFirstTheOverlayLastAndOnlyTheOverlayTakesTaps) {
    RectTransform& nearPanel = panel("Near", {0, 0, 5});
    with<Image>(nearPanel).color = {0, 1, 0, 1};
    Button& worldButton = with<Button>(nearPanel);
    RectTransform& farPanel = panel("Far", {0, 0, 50});
    with<Image>(farPanel).color = {0, 0, 1, 1};
    int worldClicks = 0;
    worldButton.onClick.addListener([&] { ++worldClicks; });
    Canvas& hud = canvas("HUD");
    RectTransform& corner = element(hud.object(), "Corner", {0, 0}, {50, 50});
    with<Image>(corner).color = {1, 1, 1, 1};

    pointers->tap(1, {400, 300}); // the centre: only the world panels are there
    h.frames(1);
    ASSERT_EQ(quadCount(), 3u);
    const auto& v = ui->drawList().vertices();
    EXPECT_EQ(v[0].rgba, DrawList2D::packColor({0, 0, 1, 1}));  // far
    EXPECT_EQ(v[4].rgba, DrawList2D::packColor({0, 1, 0, 1}));  // near
    EXPECT_EQ(v[8].rgba, DrawList2D::packColor({1, 1, 1, 1}));  // overlay
    EXPECT_EQ(worldClicks, 0);
    EXPECT_EQ(ui->controlAt(h.runtime(), {400, 300}), nullptr);
}

TEST_F(WorldCanvas, TheCanvasCameraWinsWhileEnabledElseTheLowestDepthCamera) {
    RectTransform& rt = panel("Caption", {0, 0, 10});
    with<Image>(rt);
    SceneObject& side = h.scene().createObject("Side Camera");
    side.transform().setPosition({5, 0, 0});
    Camera* sideCamera = side.addComponent<Camera>();
    sideCamera->depth = 1; // a rifle view drawn over the world camera
    struct Case {
        bool assign, sideEnabled;
        Camera* expected;
    };
    for (const Case& c : {Case{false, true, camera}, Case{true, true, sideCamera}, Case{true, false, camera}}) {
        rt.object().getComponent<Canvas>()->worldCamera = c.assign ? Ref<Camera>(sideCamera) : Ref<Camera>();
        sideCamera->setEnabled(c.sideEnabled);
        EXPECT_EQ(rt.object().getComponent<Canvas>()->viewCamera(), c.expected);
        h.frames(1);
        ASSERT_EQ(quadCount(), 1u);
        const Vec3 p = c.expected->worldToScreenPoint(rt.worldCorners3()[1], ui->screenSize());
        EXPECT_TRUE(near2(quad(0)[0], {p.x, ui->screenSize().y - p.y}));
    }
}

TEST_F(WorldCanvas, CaptionTextIsRasterisedInFewSizesAndStretchedToItsOnScreenSize) {
    RectTransform& rt = panel("Packet", {0, 0, 10});
    Label& label = with<Label>(rt);
    label.text = "18+ HP Packet";
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    rt.setSizeDelta({400, 100}); // wide enough for one line, as at any distance
    h.frames(1);
    const std::size_t glyphQuads = quadCount();
    ASSERT_GT(glyphQuads, 0u);
    const float width10 = quad(0)[1].x - quad(0)[0].x;
    const std::size_t cached = label.activeFont().cachedGlyphCount();
    DrawList2D scratch;
    EXPECT_EQ(label.updateLayout(DrawContext{scratch, ui->screenSize(), camera}).lines.size(), 1u);
    // Walking a little closer keeps the raster size (no new glyphs) but the text grows on screen.
    rt.transform().setPosition({0, 0, 9.7f});
    h.frames(1);
    EXPECT_EQ(label.activeFont().cachedGlyphCount(), cached);
    EXPECT_GT(quad(0)[1].x - quad(0)[0].x, width10);
    // Walking up to it steps to a larger size once.
    for (float z = 9.5f; z > 3.0f; z -= 0.05f) {
        rt.transform().setPosition({0, 0, z});
        h.frames(1);
    }
    // 11 distinct characters per size; from 20 to 64 pixels that is at most 12 sizes, not 50.
    const std::size_t sizesSeen = (label.activeFont().cachedGlyphCount() - cached) / 11 + 1;
    EXPECT_GE(sizesSeen, 2u);
    EXPECT_LE(sizesSeen, 12u);
    EXPECT_EQ(quadCount(), glyphQuads);
}

} // namespace
} // namespace uitest
