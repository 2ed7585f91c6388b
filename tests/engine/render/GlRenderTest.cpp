#include "engine/render/Camera.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba unpack(std::uint32_t p) {
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF),
            static_cast<int>(p >> 24)};
}

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Draws through Mesa's software OpenGL without a display.
class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderComponents(engine::Registry::global());
        m_gl = engine::OffscreenGl::create(kWidth, kHeight);
        if (!m_gl) {
            // The test command installs Mesa; only a machine set up without it may skip.
            if (std::getenv("SNIPER_ALLOW_NO_GL")) GTEST_SKIP() << "no off-screen OpenGL context on this machine";
            FAIL() << "no off-screen OpenGL context (set SNIPER_ALLOW_NO_GL=1 on machines without Mesa)";
        }
        m_run = std::make_unique<test::Headless>();
        auto renderer = engine::RenderSystem::createGl(kWidth, kHeight, m_gl->framebuffer());
        ASSERT_TRUE(renderer);
        m_renderer = &m_run->runtime().addSystem(std::move(renderer));
    }
    void TearDown() override {
        m_run.reset(); // GL objects go while the context exists
        m_gl.reset();
    }
    // Mean colour over a square of `half` pixels around (x, y), from the top-left corner.
    Rgba region(int x, int y, int half = 3) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const Rgba p = unpack(m_renderer->readPixel(x + dx, y + dy));
                r += p.r, g += p.g, b += p.b, ++n;
            }
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
    }

    std::unique_ptr<engine::OffscreenGl> m_gl;
    std::unique_ptr<test::Headless> m_run;
    engine::RenderSystem* m_renderer = nullptr;
};

// A red box lit from the upper left, in front of a blue background; a rifle camera drawing
// over the main one; a white HUD square.
TEST_F(GlRender, LitBoxRifleViewAndOverlay) {
    engine::MeshRenderer* box = nullptr;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -5});
        auto* main = cam.addComponent<engine::Camera>();
        main->clearFlags = engine::CameraClear::SolidColor;
        main->backgroundColor = {0, 0, 1, 1};

        engine::SceneObject& sun = scene.createObject("Sun");
        sun.transform().setForward({0.3f, -0.5f, 1.0f}); // towards the box's front face
        sun.addComponent<engine::Light>();
        auto* env = scene.createObject("Sky").addComponent<engine::Environment>();
        env->ambientColor = {0.1f, 0.1f, 0.1f, 1};

        engine::SceneObject& b = scene.createObject("Box");
        box = b.addComponent<engine::MeshRenderer>();
        box->color = {1, 0, 0, 1};
        box->size = {2, 2, 2};

        // The rifle camera sees only layer 8 and keeps the main picture underneath.
        engine::SceneObject& rifleCam = scene.createObject("Rifle Camera");
        rifleCam.transform().setPosition({0, 0, -5});
        auto* rifle = rifleCam.addComponent<engine::Camera>();
        rifle->depth = 1;
        rifle->clearFlags = engine::CameraClear::DepthOnly;
        rifle->cullingMask = 1 << 8;
        engine::SceneObject& gun = scene.createObject("Rifle");
        gun.setLayer(8);
        gun.transform().setPosition({0.9f, -0.6f, -3}); // lower right, in front of the box plane
        auto* gunMesh = gun.addComponent<engine::MeshRenderer>();
        gunMesh->color = {0, 1, 0, 1};
        gunMesh->unlit = true;
        gunMesh->size = {0.5f, 0.5f, 0.5f};
    });
    m_run->frames(1);
    m_renderer->overlay().addQuad({4, 4, 12, 12}, {0, 0, 1, 1}, engine::Color::white(), nullptr);
    m_renderer->present(m_run->runtime()); // the next frame's drawing is the overlay alone

    const Rgba centre = region(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    // Brighter than the ambient term alone: the sun lights the face.
    EXPECT_GT(centre.r, static_cast<int>(0.1 * 255) + 60);

    const Rgba corner = region(kWidth - 10, 10);
    EXPECT_LT(corner.r, 10);
    EXPECT_GT(corner.b, 245);

    const engine::Vec3 gunOnScreen = m_renderer->cameras()[1]->worldToScreenPoint({0.9f, -0.6f, -3});
    const Rgba gun = region(static_cast<int>(gunOnScreen.x), kHeight - static_cast<int>(gunOnScreen.y), 2);
    EXPECT_GT(gun.g, 240);
    EXPECT_LT(gun.r, 10);

    const Rgba hud = region(10, 10, 2);
    EXPECT_GT(hud.r, 250);
    EXPECT_GT(hud.g, 250);
    EXPECT_GT(hud.b, 250);

    // Hidden through its visible flag, the box leaves the background behind.
    box->visible = false;
    m_run->frames(1);
    EXPECT_GT(region(kWidth / 2, kHeight / 2).b, 245);
}

// Copies of one shape drawn in one instanced draw: each keeps its own colour and place, follows
// its moves and vanishes when hidden, and a squashed copy is still lit as flat faces are.
TEST_F(GlRender, InstancedCopiesKeepTheirOwnPlaceAndColour) {
    std::vector<engine::MeshRenderer*> boxes;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -6});
        auto* c = cam.addComponent<engine::Camera>();
        c->clearFlags = engine::CameraClear::SolidColor;
        c->backgroundColor = engine::Color::black();
        engine::SceneObject& sun = scene.createObject("Sun");
        sun.transform().setForward({0, 0, 1}); // straight at the boxes' front faces
        sun.addComponent<engine::Light>();
        auto* env = scene.createObject("Sky").addComponent<engine::Environment>();
        env->ambientColor = engine::Color::black();
        const engine::Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& b = scene.createObject("Box");
            b.transform().setPosition({static_cast<float>(i - 1) * 2.0f, 0, 0});
            auto* r = b.addComponent<engine::MeshRenderer>();
            r->color = colours[i];
            boxes.push_back(r);
        }
        boxes[2]->transform().setLocalScale({1.2f, 0.6f, 0.3f}); // squashed: its front still faces the sun
    });
    m_run->frames(1);
    ASSERT_EQ(m_renderer->lastPlan().passes.at(0).opaqueBatches.size(), 1u);
    const auto at = [&](engine::Vec3 world) {
        const engine::Vec3 p = m_renderer->cameras()[0]->worldToScreenPoint(world);
        return region(static_cast<int>(p.x), kHeight - static_cast<int>(p.y), 1);
    };
    const Rgba left = at({-2, 0, -0.5f}), middle = at({0, 0, -0.5f}), right = at({2, 0, -0.5f});
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g + left.b, 20);
    EXPECT_GT(middle.g, 240);
    EXPECT_LT(middle.r + middle.b, 20);
    EXPECT_GT(right.b, 240); // fully lit: its normals were not bent by the squash
    EXPECT_LT(right.r + right.g, 20);

    boxes[1]->transform().setPosition({0, 1.5f, 0});
    boxes[0]->visible = false;
    m_run->frames(1);
    EXPECT_LT(at({0, 0, -0.5f}).g, 10);
    EXPECT_GT(at({0, 1.5f, -0.5f}).g, 240);
    EXPECT_LT(at({-2, 0, -0.5f}).r, 10);
    EXPECT_GT(at({2, 0, -0.5f}).b, 240);
}

TEST_F(GlRender, SkyFogAndPicturesOnMeshes) {
    test::TempDir dir;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 1, 0});
        cam.addComponent<engine::Camera>()->farClipPlane = 500;
        auto* env = scene.createObject("Sky").addComponent<engine::Environment>();
        env->skyTopColor = {0, 0, 1, 1};
        env->skyHorizonColor = {1, 1, 1, 1};
        env->fog = true;
        env->fogColor = {1, 1, 0, 1};
        env->fogStart = 1;
        env->fogEnd = 30;
        // A box far away is all fog; a near one shows the placeholder check it was given.
        engine::SceneObject& far = scene.createObject("Far");
        far.transform().setPosition({0, 1, 200});
        far.addComponent<engine::MeshRenderer>()->size = {300, 30, 1};
        engine::SceneObject& near = scene.createObject("Near");
        near.transform().setPosition({0, 1, 1.2f});
        near.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        auto* r = near.addComponent<engine::MeshRenderer>();
        r->unlit = true;
        r->setTexture(engine::image::placeholder("check"));
    });
    m_run->frames(1);
    // The sky runs from the fog colour at the horizon (the lower half is below it) to its top
    // colour at the top edge.
    const Rgba top = region(5, 3, 2);
    const Rgba low = region(5, kHeight - 10, 2);
    EXPECT_GT(top.b, 120);
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_GT(low.r, 240);
    EXPECT_LT(low.b, 20);
    // The near box fills the centre with magenta and black cells.
    int magenta = 0, black = 0;
    for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; x += 2) {
        const Rgba p = unpack(m_renderer->readPixel(x, kHeight / 2));
        if (p.r > 200 && p.b > 200 && p.g < 40) ++magenta;
        if (p.r < 40 && p.g < 40 && p.b < 40) ++black;
    }
    EXPECT_GT(magenta, 3);
    EXPECT_GT(black, 3);

    // On a black background the far box shows as pure fog.
    m_renderer->cameras()[0]->clearFlags = engine::CameraClear::SolidColor;
    m_renderer->cameras()[0]->backgroundColor = engine::Color::black();
    m_run->frames(1);
    const Rgba fogged = region(20, kHeight / 2, 1);
    EXPECT_GT(fogged.r, 240);
    EXPECT_GT(fogged.g, 240);
    EXPECT_LT(fogged.b, 20);
    EXPECT_LT(region(20, 10, 1).r, 10);

    ASSERT_TRUE(m_renderer->saveScreenshot(dir / "frame.png"));
    auto shot = engine::image::load(dir / "frame.png", "frame");
    ASSERT_FALSE(shot->placeholder);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    // Rows are top to bottom in the file, as on screen: fog in the middle, black at the top.
    const std::uint8_t* mid = &shot->pixels()[static_cast<std::size_t>(kHeight / 2 * kWidth + 20) * 4];
    const std::uint8_t* high = &shot->pixels()[static_cast<std::size_t>(10 * kWidth + 20) * 4];
    EXPECT_GT(mid[0], 240);
    EXPECT_LT(high[0], 10);
}

} // namespace

namespace {

// A spot light pointing straight down lights a pool on a dark floor; outside its cone the floor
// keeps the ambient level. Unlit objects ignore it.
TEST_F(GlRender, SpotLightLightsAPoolOnly) {
    engine::Light* spot = nullptr;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 10, 0});
        cam.transform().setEulerAngles({90, 0, 0}); // looking down
        auto* c = cam.addComponent<engine::Camera>();
        c->clearFlags = engine::CameraClear::SolidColor;
        c->fieldOfView = 90;
        auto* env = scene.createObject("Sky").addComponent<engine::Environment>();
        env->ambientColor = {0.05f, 0.05f, 0.05f, 1};
        engine::SceneObject& floor = scene.createObject("Floor");
        auto* r = floor.addComponent<engine::MeshRenderer>();
        r->shape = engine::MeshShape::Plane;
        r->size = {40, 1, 40};
        r->segments = 1; // two triangles: the pool must come from per-pixel light
        engine::SceneObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition({0, 5, 0});
        lamp.transform().setEulerAngles({90, 0, 0});
        spot = lamp.addComponent<engine::Light>();
        spot->type = engine::LightType::Spot;
        spot->spotAngle = 40;
        spot->range = 20;
        spot->intensity = 2;
    });
    m_run->frames(1);
    const Rgba pool = region(kWidth / 2, kHeight / 2);
    const Rgba outside = region(10, 10);
    EXPECT_GT(pool.r, 150);
    EXPECT_LT(outside.r, 25);
    spot->setEnabled(false);
    m_run->frames(1);
    EXPECT_LT(region(kWidth / 2, kHeight / 2).r, 25);
}

// The debug trace of a shot is a visible beam; and with the main camera switched off (the
// bullet-time camera takes the view) a rifle camera left on alone shows black around the rifle,
// never the picture of an earlier frame.
TEST_F(GlRender, LinesAndACameraThatKeepsColourAlone) {
    engine::Camera* main = nullptr;
    engine::Camera* rifle = nullptr;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        main = cam.addComponent<engine::Camera>();
        main->clearFlags = engine::CameraClear::SolidColor;
        main->backgroundColor = {1, 0, 0, 1};
        auto* line = scene.createObject("laser 10").addComponent<engine::LineRenderer>();
        line->positions = {{-5, 0, 10}, {5, 0, 10}};
        line->width = 0.5f;
        line->color = {0, 1, 0, 1};
        engine::SceneObject& rifleCam = scene.createObject("Rifle Camera");
        rifle = rifleCam.addComponent<engine::Camera>();
        rifle->depth = 1;
        rifle->clearFlags = engine::CameraClear::DepthOnly;
        rifle->cullingMask = 1 << 8;
    });
    m_run->frames(1);
    const Rgba beam = region(kWidth / 2, kHeight / 2, 1);
    EXPECT_GT(beam.g, 240);
    EXPECT_LT(beam.r, 10);
    const Rgba above = region(kWidth / 2, 10);
    EXPECT_GT(above.r, 245);

    main->setEnabled(false);
    m_run->frames(1);
    ASSERT_EQ(m_renderer->cameras().size(), 1u);
    EXPECT_EQ(m_renderer->cameras()[0], rifle);
    const Rgba stale = region(kWidth / 2, 10);
    EXPECT_LT(stale.r, 10);
    EXPECT_LT(stale.g, 10);
}

} // namespace

namespace {

std::vector<std::uint32_t> everyPixel(const engine::RenderSystem& renderer) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) pixels.push_back(renderer.readPixel(x, y));
    return pixels;
}

// A scene loaded after a frame was shown is warmed before its first frame: every mesh shader
// variant is built and the picture left as it was, and a frame that then uses all of them (a
// picture, a spot light, a see-through part) needs no further one. The first scene of a run is
// not held back for it.
TEST_F(GlRender, ScenesLoadedLaterAreWarmedWithoutDrawing) {
    const auto cameraAndBox = [](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -5});
        cam.addComponent<engine::Camera>();
        scene.createObject("Sun").addComponent<engine::Light>();
        scene.createObject("Box").addComponent<engine::MeshRenderer>();
    };
    m_run->load(cameraAndBox);
    EXPECT_EQ(m_renderer->shaderVariantsBuilt(), 1); // the plainest, built with the backend
    m_run->frames(1);
    const std::vector<std::uint32_t> shown = everyPixel(*m_renderer);

    engine::Light* spot = nullptr;
    engine::MeshRenderer* glass = nullptr;
    m_run->load([&](engine::Scene& scene) {
        cameraAndBox(scene);
        engine::SceneObject& floor = scene.createObject("Floor");
        floor.transform().setPosition({0, -1, 0});
        auto* ground = floor.addComponent<engine::MeshRenderer>();
        ground->size = {6, 0.2f, 6};
        ground->setTexture(
            std::make_shared<engine::Texture>("ground", 8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)));
        engine::SceneObject& pane = scene.createObject("Glass");
        pane.transform().setPosition({1, 0, -1});
        glass = pane.addComponent<engine::MeshRenderer>();
        glass->color = {0.2f, 0.6f, 1, 1};
        engine::SceneObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition({0, 3, 0});
        lamp.transform().setForward({0, -1, 0});
        spot = lamp.addComponent<engine::Light>();
        spot->type = engine::LightType::Spot;
        spot->setEnabled(false);
    });
    EXPECT_EQ(m_renderer->shaderVariantsBuilt(), 4);
    EXPECT_EQ(everyPixel(*m_renderer), shown);
    EXPECT_EQ(m_run->log().count(engine::log::Level::Error), 0);

    spot->setEnabled(true);
    glass->color.a = 0.5f;
    m_run->frames(1);
    EXPECT_EQ(m_renderer->shaderVariantsBuilt(), 4);
    EXPECT_NE(everyPixel(*m_renderer), shown);
    EXPECT_EQ(m_run->log().count(engine::log::Level::Error), 0);
}

// Meshes without vertex colours read a shared white store: one with more vertices than any
// before it, and one whose colours were taken away, still show their material colour alone.
TEST_F(GlRender, MeshesWithoutVertexColoursShowTheirMaterialColour) {
    engine::MeshRenderer* ball = nullptr;
    engine::MeshRenderer* painted = nullptr;
    std::shared_ptr<engine::Mesh> paint;
    m_run->load([&](engine::Scene& scene) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({0, 0, -5});
        auto* camera = cam.addComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = engine::Color::black();
        engine::SceneObject& small = scene.createObject("Small");
        small.transform().setPosition({-1.5f, 0, 0});
        auto* box = small.addComponent<engine::MeshRenderer>();
        box->unlit = true;
        box->color = {0, 1, 0, 1};
        box->size = {0.5f, 0.5f, 0.5f};
        engine::SceneObject& big = scene.createObject("Ball");
        ball = big.addComponent<engine::MeshRenderer>();
        ball->unlit = true;
        ball->color = {1, 0, 0, 1};
        ball->setEnabled(false);
        engine::SceneObject& right = scene.createObject("Painted");
        right.transform().setPosition({1.5f, 0, 0});
        painted = right.addComponent<engine::MeshRenderer>();
        painted->unlit = true;
        painted->color = {0, 0, 1, 1};
        paint = std::make_shared<engine::Mesh>(engine::Mesh::box({0.8f, 0.8f, 0.8f}));
        paint->colors.assign(paint->vertices.size(), 0xff000000u); // black: hides the material colour
        painted->setMesh(paint);
    });
    m_run->frames(1);
    const auto at = [&](engine::Vec3 world) {
        const engine::Vec3 p = m_renderer->cameras()[0]->worldToScreenPoint(world);
        return region(static_cast<int>(p.x), kHeight - static_cast<int>(p.y), 1);
    };
    EXPECT_GT(at({-1.5f, 0, 0}).g, 240);
    EXPECT_LT(at({1.5f, 0, 0}).b, 10);

    ball->setMesh(std::make_shared<engine::Mesh>(engine::Mesh::sphere(0.6f, 64, 48)));
    ball->setEnabled(true);
    paint->colors.clear();
    paint->touch();
    m_run->frames(1);
    const Rgba red = at({0, 0, 0});
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 20);
    EXPECT_GT(at({1.5f, 0, 0}).b, 240);
    EXPECT_GT(at({-1.5f, 0, 0}).g, 240);
}

} // namespace
