// A whole picture through Mesa's software OpenGL: a lit box and a Chinese label, written to a
// PNG file and read back. Checks colours in regions, not a golden image.
#include "engine/render/Camera.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Colour channels from 0 to 255, widened to int; alpha is dropped.
struct Pixel {
    int r, g, b;
};

// Reads one pixel from rows of four bytes per pixel, top row first. In a picture 320 wide, (5,
// 235) starts at byte (235 * 320 + 5) * 4 = 300820. The coordinates must lie inside the picture.
Pixel at(const engine::Texture& picture, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + static_cast<std::size_t>(x)) * 4;
    return {picture.pixels()[i], picture.pixels()[i + 1], picture.pixels()[i + 2]};
}

/// Pixels in the rectangle that are near white (the label's glyphs on the blue background).
int brightPixels(const engine::Texture& picture, int x0, int y0, int x1, int y1) {
    // x1 and y1 are exclusive, so rectangles that share an edge count no pixel twice.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = at(picture, x, y);
            // All three channels must be high, which leaves out both the blue background and the
            // red box.
            n += p.r > 200 && p.g > 200 && p.b > 200;
        }
    return n;
}

TEST(Screenshot, LitBoxAndChineseLabelReachTheFile) {
    auto gl = engine::OffscreenGl::create(kWidth, kHeight);
    if (!gl) {
        // The test command installs Mesa; only a machine set up without it may skip.
        if (std::getenv("SNIPER_ALLOW_NO_GL")) GTEST_SKIP() << "no off-screen OpenGL context";
        FAIL() << "no off-screen OpenGL context (set SNIPER_ALLOW_NO_GL=1 on machines without Mesa)";
    }
    engine::registerRenderComponents(engine::Registry::global());
    engine::registerUiComponents(engine::Registry::global());
    // The lambda limits the lifetime of the runtime and its render system: they are gone when it
    // returns, and only the loaded picture outlives them.
    const auto file = [&gl] {
        test::Headless run;
        auto& render = run.runtime().addSystem(engine::RenderSystem::createGl(kWidth, kHeight, gl->framebuffer()));
        auto& ui = run.runtime().addSystem(std::make_unique<engine::ui::UiSystem>());
        // The UI draws into the renderer's overlay, so the label ends up in the same picture as
        // the 3D scene.
        ui.setTarget(&render.overlay());
        ui.setScreenSize({kWidth, kHeight});
        run.load([](engine::Scene& scene) {
            engine::SceneObject& cam = scene.createObject("Main Camera");
            cam.transform().setPosition({0, 0, -5});
            auto* camera = cam.addComponent<engine::Camera>();
            camera->clearFlags = engine::CameraClear::SolidColor;
            camera->backgroundColor = {0, 0, 0.6f, 1};
            engine::SceneObject& sun = scene.createObject("Sun");
            // Points away from the camera's side and downwards, so light falls on the box face
            // that the camera sees.
            sun.transform().setForward({0.3f, -0.5f, 1.0f});
            sun.addComponent<engine::Light>();
            auto* box = scene.createObject("Box").addComponent<engine::MeshRenderer>();
            box->color = {1, 0, 0, 1};
            box->size = {1.5f, 1.5f, 1.5f};

            // A white label across the top quarter of the screen.
            engine::SceneObject& canvas = scene.createObject("Canvas");
            canvas.addComponent<engine::ui::RectTransform>();
            // Equal to the screen size, so the canvas scale is 1 and the font size below is in
            // pixels.
            canvas.addComponent<engine::ui::Canvas>()->referenceResolution = {kWidth, kHeight};
            engine::SceneObject& text = scene.createObject("Title", &canvas);
            auto* rect = text.addComponent<engine::ui::RectTransform>();
            // With zero offsets the rect fills its anchors exactly: 240 * 0.25 = 60 pixels high,
            // which is rows 0 to 59 of the picture.
            rect->setAnchorMin({0, 0.75f});
            rect->setAnchorMax({1, 1});
            rect->setOffsetMin({0, 0});
            rect->setOffsetMax({0, 0});
            auto* label = text.addComponent<engine::ui::Label>();
            label->text = "狙击任务";
            label->fontSize = 40;
            label->alignment = engine::ui::TextAnchor::MiddleCenter;
        });
        run.frames(2);
        const auto path = run.folder() / "shot.png";
        EXPECT_TRUE(render.saveScreenshot(path));
        EXPECT_EQ(run.log().count(engine::log::Level::Error), 0);
        EXPECT_EQ(run.log().count("drawn as a box"), 0) << "every glyph came from a real font";
        auto picture = engine::image::load(path, "shot");
        return picture;
    }();
    // Must come after the lambda, so that the render system is destroyed while its OpenGL context
    // still exists.
    gl.reset();
    // These two stop the test on failure, because the pixel reads below index the picture with the
    // expected size.
    ASSERT_FALSE(file->placeholder);
    ASSERT_EQ(file->width(), kWidth);

    const Pixel centre = at(*file, kWidth / 2, kHeight / 2 + 10);
    // The limit is well under 255 because shading darkens the red; the low green shows that
    // neither label nor background is here.
    EXPECT_GT(centre.r, 120) << "the lit box";
    EXPECT_LT(centre.g, 40);
    const Pixel corner = at(*file, 5, kHeight - 5);
    EXPECT_LT(corner.r, 20) << "the background";
    // A blue of 0.6 is stored as about 153, so 130 leaves some room.
    EXPECT_GT(corner.b, 130);
    // The four glyphs fill part of the label's band, centred, and nothing spills below it.
    const int inBand = brightPixels(*file, kWidth / 4, 0, 3 * kWidth / 4, kHeight / 4);
    // Four glyphs of about 40 pixels take some 160, which centred in 320 is columns 80 to 239, the
    // range counted here.
    EXPECT_GT(inBand, 400);
    EXPECT_EQ(brightPixels(*file, 0, 0, kWidth / 8, kHeight / 4), 0) << "centred, not at the left edge";
    // Starts at row 80, a little under the band's end at 60, and runs over the full width down to
    // the last row.
    EXPECT_EQ(brightPixels(*file, 0, kHeight / 3, kWidth, kHeight), 0);
}

} // namespace
