// A mission-sized frame on the software renderer: 1280 x 720, about 50,000 triangles (terrain,
// static props, moving soldiers), a full HUD through the retained UI (20 images and 10 labels
// of Chinese text on a canvas), one pixel read back per frame so the driver cannot skip the
// work. Run with LP_NUM_THREADS=2 to see a 2-core phone-class budget.
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Draws the same scene with and without the HUD, so the gap between the two results is what the
// HUD costs. Scene50k holds the off-screen GL context and the runtime with its render and UI
// systems; open() creates them in the order they depend on each other, then loads a scene that
// build() fills in code. frames() takes one untimed step, then times steps that move the soldiers
// and draw, each followed by a pixel read.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Red rises with x and green with y, under a checkerboard of 8-pixel cells in the alpha. Both
// alpha values, 230 and 160, are below 255, so the pictures are see-through everywhere and have to
// be blended.
std::shared_ptr<engine::Texture> pattern(int side) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * side + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / side);
            p[1] = static_cast<std::uint8_t>(y * 255 / side);
            p[2] = 180;
            p[3] = (x / 8 + y / 8) % 2 == 0 ? 230 : 160;
        }
    return std::make_shared<engine::Texture>("icons", side, side, std::move(rgba));
}

// Both anchors sit at one point, so the size delta is the element's whole size, and with the pivot
// at zero too, `at` is the offset from the parent's corner to the element's own.
engine::ui::RectTransform& element(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::SceneObject& o = scene.createObject("Element", &parent);
    auto* rt = o.addComponent<engine::ui::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return *rt;
}

// The HUD: 20 pictures of 96 x 96 pixels and 10 lines of eight Chinese characters at 28 pixels.
void buildHud(engine::Scene& scene) {
    engine::SceneObject& root = scene.createObject("Canvas");
    auto* canvas = root.addComponent<engine::ui::Canvas>();
    canvas->scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
    root.addComponent<engine::ui::RectTransform>();
    auto icons = pattern(256);
    for (int i = 0; i < 20; ++i) {
        // Two rows of ten, 124 pixels apart. The last column ends at 20 + 9 * 124 + 96 = 1232 of
        // 1280, and the lower row at 604 + 96 = 700 of 720, so no picture is cut off by the
        // screen.
        const float x = static_cast<float>(20 + (i % 10) * 124), y = i < 10 ? 20.0f : 604.0f;
        auto* image = element(scene, root, {x, y}, {96, 96}).object().addComponent<engine::ui::Image>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = icons;
        // Four cut-outs of 64 pixels lie side by side, the last from 192 to 256, the texture's
        // edge. The sprites are separate objects, but the texture is shared.
        sprite->x = static_cast<float>((i % 4) * 64);
        sprite->width = sprite->height = 64;
        image->sprite = sprite;
        image->color = {1, 1, 1, 0.9f};
    }
    const char* lines[] = {"瞄准镜倍率已调整", "敌人正在接近阵地", "任务目标剩余三人", "距离目标八百米远",
                           "弹匣剩余子弹五发", "按住屏息稳定瞄准", "击中头部获得奖励", "时间剩余两分十秒",
                           "油罐车即将通过桥", "狙击手准备就绪了"};
    for (int i = 0; i < 10; ++i) {
        // The lines run from y = 140 to 536 + 40 = 576, between the two rows of pictures, which
        // end at 116 and start at 604.
        auto* label = element(scene, root, {400, static_cast<float>(140 + i * 44)}, {300, 40}).object().addComponent<engine::ui::Label>();
        label->text = lines[i];
        label->fontSize = 28;
        label->wrap = false;
    }
}

// Soldiers walk to and fro, so they are drawn one by one, not merged.
class Walker : public engine::Component {
public:
    float phase = 0;
    // The shift is per frame, not scaled by frame time, so it relies on the fixed 1/60 s set in
    // open(): at most 0.05 * 60 = 3 m/s, which makes a path about 6 m long from end to end.
    void onFrame() override {
        engine::Vec3 p = transform().position();
        p.x += std::sin(time().gameTime() + phase) * 0.05f;
        transform().setPosition(p);
    }
};

struct Scene50k {
    std::unique_ptr<engine::OffscreenGl> gl;
    std::unique_ptr<engine::Runtime> runtime;
    // Owned by the runtime; valid only until `runtime` is reset.
    engine::RenderSystem* renderer = nullptr;

    // False when there is no GL context or the scene does not load. The first case returns before
    // a runtime exists, which the destructor copes with because resetting a null pointer does
    // nothing.
    bool open(bool hud) {
        engine::registerRenderComponents(engine::Registry::global());
        engine::registerUiComponents(engine::Registry::global());
        gl = engine::OffscreenGl::create(kWidth, kHeight);
        if (!gl) return false;
        engine::RuntimeOptions options;
        // Game time moves on by 1/60 s a frame however long the frame really took, so a slow
        // machine draws the same frames as a fast one.
        options.fixedFrameTime = 1.0f / 60.0f;
        runtime = std::make_unique<engine::Runtime>(options);
        renderer = &runtime->addSystem(engine::RenderSystem::createGl(kWidth, kHeight, gl->framebuffer()));
        auto& ui = runtime->addSystem(std::make_unique<engine::ui::UiSystem>());
        // The UI draws into the renderer's overlay, so the renderer has to exist first. The UI
        // system is added without a HUD too; only the canvas and its elements differ between the
        // two benchmarks.
        ui.setTarget(&renderer->overlay());
        ui.setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        runtime->setSceneBuilder(0, "bench", [hud](engine::Scene& scene) { build(scene, hud); });
        return runtime->loadSceneNow(0);
    }
    ~Scene50k() {
        // The render system goes with the runtime, and GL objects can be released only while their
        // context exists, so the context must go last.
        runtime.reset();
        gl.reset();
    }

    static void build(engine::Scene& scene, bool hud) {
        engine::SceneObject& cam = scene.createObject("Main Camera");
        cam.transform().setPosition({60, 14, -10});
        cam.transform().setEulerAngles({12, 0, 0});
        cam.addComponent<engine::Camera>()->farClipPlane = 400;
        engine::SceneObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles({45, 30, 0});
        sun.addComponent<engine::Light>();
        auto* env = scene.createObject("Sky").addComponent<engine::Environment>();
        env->fog = true;

        // Terrain: 110 x 110 samples, 23,762 triangles.
        engine::SceneObject& ground = scene.createObject("Terrain");
        auto* terrain = ground.addComponent<engine::MeshRenderer>();
        terrain->shape = engine::MeshShape::Terrain;
        // 110 samples a side give 109 cells, and 109 * 109 * 2 is the 23,762 triangles above.
        terrain->terrainColumns = terrain->terrainRows = 110;
        terrain->cellSize = 1.0f;
        terrain->isStatic = true;
        terrain->color = {0.45f, 0.55f, 0.35f, 1};
        for (int r = 0; r < 110; ++r)
            for (int c = 0; c < 110; ++c)
                terrain->heights.push_back(2.0f * std::sin(static_cast<float>(c) * 0.15f) * std::cos(static_cast<float>(r) * 0.11f));
        // Comes after the shape, the grid size and the 12,100 heights are set, since the mesh is
        // built from them.
        terrain->rebuildMesh();

        // 60 static props (tanks and drums) and 24 soldiers: about 27,000 triangles.
        for (int i = 0; i < 60; ++i) {
            engine::SceneObject& prop = scene.createObject("Prop");
            // Ten props to a row: prop 37 is column 7 of row 3, at x = 80, z = 55.
            prop.transform().setPosition({10.0f + static_cast<float>(i % 10) * 10, 2.5f, 10.0f + static_cast<float>(i / 10) * 15});
            auto* r = prop.addComponent<engine::MeshRenderer>();
            r->shape = i % 2 ? engine::MeshShape::Cylinder : engine::MeshShape::Sphere;
            r->segments = 24;
            r->size = {2, 3, 2};
            r->isStatic = true;
            r->color = {0.6f, 0.5f + 0.005f * static_cast<float>(i), 0.4f, 1};
            r->rebuildMesh();
        }
        for (int i = 0; i < 24; ++i) {
            engine::SceneObject& soldier = scene.createObject("Soldier");
            soldier.transform().setPosition({20.0f + static_cast<float>(i % 8) * 10, 3, 20.0f + static_cast<float>(i / 8) * 20});
            auto* r = soldier.addComponent<engine::MeshRenderer>();
            r->shape = engine::MeshShape::Capsule;
            r->segments = 16;
            r->size = {0.8f, 1.8f, 0.8f};
            r->color = {0.3f, 0.35f, 0.2f, 1};
            r->rebuildMesh();
            soldier.addComponent<Walker>()->phase = static_cast<float>(i);
        }
        if (hud) buildHud(scene);
    }
};

void frames(benchmark::State& state, bool hud) {
    Scene50k scene;
    if (!scene.open(hud)) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    scene.runtime->step(); // uploads
    std::uint32_t sink = 0;
    for (auto _ : state) {
        scene.runtime->step();
        sink ^= scene.renderer->readPixel(kWidth / 2, kHeight / 2);
    }
    benchmark::DoNotOptimize(sink);
    // To see what was measured: RENDER_BENCH_SHOT=frame.png writes the last frame.
    if (const char* shot = std::getenv("RENDER_BENCH_SHOT"); shot && *shot && hud) scene.renderer->saveScreenshot(shot);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Read once after the loop, so these two are not averages over the frames.
    state.counters["triangles"] = static_cast<double>(scene.renderer->stats().triangles);
    state.counters["draws"] = scene.renderer->stats().drawCalls;
}

void BM_Frame720pWithHud(benchmark::State& state) { frames(state, true); }
void BM_Frame720pNoHud(benchmark::State& state) { frames(state, false); }

} // namespace

// Wall-clock time, because a software renderer may draw on threads of its own, and the CPU time
// measured by default is that of the main thread alone.
BENCHMARK(BM_Frame720pWithHud)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Frame720pNoHud)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
