// The game's executable. Until the game's own scenes exist it runs the demo scene: headless by
// default (printing what happens in it), in a window with --window, or off screen with
// --screenshot, which writes the last frame as a PNG.
#include "app/demo/DemoComponents.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace {

struct Options {
    std::optional<int> maxFrames;
    std::uint64_t seed = 1;
    std::filesystem::path scene;
    bool window = false;
    std::filesystem::path screenshot;
    int width = 1280;
    int height = 720;
};

bool parseNumber(std::string_view text, auto& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::filesystem::path assetsFolder() {
    if (const char* dir = std::getenv("SNIPER_ASSETS_DIR"); dir && *dir) return dir;
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "assets";
}

int usage() {
    std::fprintf(stderr,
                 "usage: sniper [--frames N] [--seed N] [--scene FILE] [--window] [--screenshot FILE.png]\n"
                 "              [--width PIXELS] [--height PIXELS]\n");
    return 2;
}

// A scene with nothing to look at (the demo scene is all behaviour) gets a camera, a sun and a
// few shapes, so a window or a screenshot shows that drawing works.
void addViewIfEmpty(engine::Scene& scene) {
    if (scene.findComponent<engine::Camera>()) return;
    engine::SceneObject& camera = scene.createObject("View Camera");
    camera.transform().setPosition({0, 3, -10});
    camera.transform().setEulerAngles({12, 0, 0});
    camera.addComponent<engine::Camera>();
    engine::SceneObject& sun = scene.createObject("View Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>();
    engine::SceneObject& sky = scene.createObject("View Sky");
    auto* environment = sky.addComponent<engine::Environment>();
    environment->fog = true;
    environment->fogStart = 20;
    environment->fogEnd = 120;
    auto shape = [&](const char* name, engine::MeshShape kind, engine::Vec3 at, engine::Vec3 size, engine::Color color) {
        engine::SceneObject& object = scene.createObject(name);
        object.transform().setPosition(at);
        auto* renderer = object.addComponent<engine::MeshRenderer>();
        renderer->shape = kind;
        renderer->size = size;
        renderer->color = color;
        renderer->isStatic = true;
        renderer->rebuildMesh();
    };
    shape("View Ground", engine::MeshShape::Plane, {0, 0, 30}, {200, 1, 200}, {0.45f, 0.55f, 0.35f, 1});
    shape("View Box", engine::MeshShape::Box, {-2.5f, 1, 0}, {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1});
    shape("View Sphere", engine::MeshShape::Sphere, {0.5f, 1, 1}, {2, 2, 2}, {0.9f, 0.9f, 0.85f, 1});
    shape("View Capsule", engine::MeshShape::Capsule, {3.5f, 1, 0}, {1, 2, 1}, {0.2f, 0.4f, 0.8f, 1});
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    options.scene = assetsFolder() / "demo" / "demo.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            int frames = 0;
            if (!parseNumber(argv[++i], frames) || frames < 1) return usage();
            options.maxFrames = frames;
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) return usage();
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--width" && hasValue) {
            if (!parseNumber(argv[++i], options.width) || options.width < 1 || options.width > 8192) return usage();
        } else if (arg == "--height" && hasValue) {
            if (!parseNumber(argv[++i], options.height) || options.height < 1 || options.height > 8192) return usage();
        } else {
            return usage();
        }
    }
    const bool offscreen = !options.screenshot.empty() && !options.window;

    engine::Registry& registry = engine::Registry::global();
    engine::registerRenderComponents(registry);
    engine::registerUiComponents(registry);
    game::registerComponents(registry);
    demo::registerComponents(registry);

    // The drawing context must outlive the runtime, whose renderer frees GL objects in it.
    std::unique_ptr<engine::platform::Window> window;
    std::unique_ptr<engine::OffscreenGl> offscreenGl;
    if (options.window) {
        window = engine::platform::Window::open({"Sniper", options.width, options.height, true});
        if (!window) return 1;
    } else if (offscreen) {
        offscreenGl = engine::OffscreenGl::create(options.width, options.height);
        if (!offscreenGl) return 1;
    }

    auto settings = engine::platform::SettingsStore::open(engine::platform::dataFolder() / "demo-settings.db");
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    if (!window) runtimeOptions.fixedFrameTime = 1.0f / 30.0f;
    runtimeOptions.settings = settings.get();
    engine::Runtime runtime(runtimeOptions);

    runtime.addSystem(std::make_unique<engine::Resources>(assetsFolder()));
    auto& screen = runtime.addSystem(std::make_unique<engine::platform::Screen>());
    runtime.addSystem(std::make_unique<engine::platform::Browser>());
    std::unique_ptr<engine::RenderSystem> renderer;
    if (window) renderer = engine::RenderSystem::createGl(window->pixelWidth(), window->pixelHeight(), 0);
    else if (offscreenGl) renderer = engine::RenderSystem::createGl(options.width, options.height, offscreenGl->framebuffer());
    else renderer = engine::RenderSystem::createNull(options.width, options.height);
    if (!renderer) return 1;
    auto& render = runtime.addSystem(std::move(renderer));
    screen.setSize(render.width(), render.height());
    auto& ui = runtime.addSystem(std::make_unique<engine::ui::UiSystem>());
    ui.setTarget(&render.overlay());
    ui.setScreenSize({static_cast<float>(render.width()), static_cast<float>(render.height())});

    runtime.setSceneFile(0, options.scene);
    if (!runtime.loadSceneNow(0)) return 1;
    if (window || offscreenGl) addViewIfEmpty(runtime.scene());

    engine::platform::AppLoop loop(runtime, window.get());
    loop.setResizeHandler([&ui](int w, int h) { ui.setScreenSize({static_cast<float>(w), static_cast<float>(h)}); });
    const int frames = loop.run(options.maxFrames.value_or(window ? 0 : 600));
    engine::log::info(engine::cat("stopped after ", frames, " frames, ", runtime.clock().gameTime(), " s of game time"));
    if (!options.screenshot.empty()) {
        if (!render.saveScreenshot(options.screenshot)) return 1;
        engine::log::info(engine::cat("screenshot written to ", options.screenshot.string()));
    }
    return runtime.sceneLoadFailed() ? 1 : 0;
}
