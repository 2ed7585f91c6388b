/*
 * Assembles the running game: it opens the drawing context, adds the engine's services to the
 * runtime in frame order, wires them to each other and hands the runtime to the loop. Input flows
 * from the window and the gamepads through the input bridge to the input system, the host's screen
 * and the UI. Several services need one that is added later, so they are created unconnected and
 * linked once both exist. Teardown order matters, because the services keep plain pointers and
 * references to objects the host owns.
 */
#include "app/host/GameHost.h"

#include "app/bot/AutoplayBot.h"
#include "app/demo/DemoComponents.h"
#include "app/host/HostScreen.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/PictureDownloads.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Resources.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/core/InputAxes.h"
#include "game/core/SceneNames.h"

namespace app {

// Registers paths by build index; generatedAssets must be set for them to lead to the generated
// scenes.
void useGameScenes(engine::Runtime& runtime, const HostOptions& options) {
    runtime.setSceneFile(game::core::kMenuScene, options.generatedAssets / "scenes" / "menu.json");
    runtime.setSceneFile(game::core::kMissionScene, options.generatedAssets / "scenes" / "mission.json");
    runtime.setSceneFile(game::core::kAdvertTestScene, options.generatedAssets / "scenes" / "ads.json");
}

void registerAllComponents(engine::Registry& registry) {
    engine::registerPhysicsComponents(registry);
    engine::registerAnimComponents(registry);
    engine::registerAudioComponents(registry);
    engine::registerInputComponents(registry);
    engine::registerRenderComponents(registry);
    engine::registerUiComponents(registry);
    game::registerComponents(registry);
    demo::registerComponents(registry);
    // The bot is registered by the application itself, as it belongs to neither the engine nor the
    // game library.
    registry.add<AutoplayBot>("AutoplayBot");
}

std::unique_ptr<GameHost> GameHost::create(const HostOptions& options) {
    // The constructor is private, which std::make_unique cannot reach. From here on an early
    // return destroys the half-built host, and the destructor copes with members still null.
    auto host = std::unique_ptr<GameHost>(new GameHost());
    if (options.display == Display::Window) {
        host->m_window = engine::platform::Window::open({"Sniper", options.width, options.height, true});
        if (!host->m_window) return nullptr;
    } else if (options.display == Display::Offscreen) {
        host->m_offscreen = engine::OffscreenGl::create(options.width, options.height);
        if (!host->m_offscreen) return nullptr;
    }

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    // Only a window follows the wall clock; other runs repeat exactly.
    if (!host->m_window) runtimeOptions.fixedFrameTime = 1.0f / 60.0f;
    runtimeOptions.settings = options.settings;
    host->m_runtime = std::make_unique<engine::Runtime>(runtimeOptions);
    engine::Runtime& rt = *host->m_runtime;

    // Systems run in the order added: input first, so every later hook sees this frame's state.
    // The pads are read first in each frame, so what they report is the input system's this frame.
    auto& pads = rt.addSystem(std::make_unique<engine::platform::Gamepads>(nullptr));
    auto& input = rt.addSystem(std::make_unique<engine::Input>());
    input.setMapping(game::core::desktopInputMapping());
    // Host messages are delivered with the input, before the UI's events and every callback.
    // What the host shows takes its input first and is drawn over everything the game draws.
    std::unique_ptr<engine::platform::HostBackend> backend;
    // With HostKind::None the backend stays null, and so does m_hostScreen, which later code must
    // allow for.
    if (options.host == HostKind::Desktop) {
        const auto screenSize = engine::Vec2{static_cast<float>(options.width), static_cast<float>(options.height)};
        host->m_hostScreen =
            &rt.addSystem(std::make_unique<HostScreen>(options.desktopHost.languageType.value_or(0), screenSize));
        // The browser is looked up at each call rather than captured, because its system is added
        // only further down; until then opening a page returns false.
        const auto openUrl = [&rt](std::string_view url) {
            auto* browser = rt.system<engine::platform::Browser>();
            return browser && browser->open(url);
        };
        backend = std::make_unique<ScreenHost>(options.desktopHost, options.screenHost, *host->m_hostScreen, openUrl);
    } else {
        engine::log::info("host: none: the game runs without a host (no adverts, pages or dialogs)");
    }
    host->m_bridge = &rt.addSystem(std::make_unique<engine::platform::HostBridge>(std::move(backend)));
    if (host->m_hostScreen) {
        // The screen was made before the bridge whose queue takes its replies, so the two are
        // joined here.
        host->m_hostScreen->setReplies(&host->m_bridge->queue());
        if (options.screenHost.demoAdverts) host->m_hostScreen->setDemoKeys(host->m_bridge);
    }
    auto& resources = rt.addSystem(std::make_unique<engine::Resources>(options.assets));
    // Without generated assets neither folder is mounted, and names under "generated/" or
    // "chinese/" have nothing here to resolve them.
    if (!options.generatedAssets.empty()) {
        resources.mount("generated", options.generatedAssets);
        // The language manager's Chinese picture folders ("chinese/...") are drawn at build time too.
        resources.mount("chinese", options.generatedAssets / "chinese");
    }
    // Scene files name pictures by their path under assets/; the UI fields fetch them here.
    engine::ui::assets::setSpriteLoader([&resources](const std::string& name) { return resources.sprite(name); });
    engine::ui::assets::setTextureLoader([&resources](const std::string& name) { return resources.texture(name); });
    auto& screen = rt.addSystem(std::make_unique<engine::platform::Screen>());
    rt.addSystem(std::make_unique<engine::platform::Browser>());
    // Advert pictures: downloads polled each frame, and pictures packaged with the game.
    rt.addSystem(std::make_unique<engine::platform::PictureDownloads>(options.assets / "packaged"));
    rt.addSystem(std::make_unique<engine::PhysicsWorld>());
    engine::AudioOptions audio;
    // Without a window the sound goes to the loopback device, so such runs need no sound hardware.
    if (!host->m_window) audio.device = engine::AudioDeviceChoice::Loopback;
    rt.addSystem(std::make_unique<engine::AudioSystem>(audio));

    std::unique_ptr<engine::RenderSystem> renderer;
    if (host->m_window)
        renderer = engine::RenderSystem::createGl(host->m_window->pixelWidth(), host->m_window->pixelHeight(), 0);
    else if (host->m_offscreen)
        renderer = engine::RenderSystem::createGl(options.width, options.height, host->m_offscreen->framebuffer());
    else
        renderer = engine::RenderSystem::createNull(options.width, options.height);
    // Reached with most systems already added; the host's destructor then releases them and clears
    // the loaders set above.
    if (!renderer) return nullptr;
    host->m_render = &rt.addSystem(std::move(renderer));
    // The screen system was added before the renderer, so it learns its size only now. The size
    // comes from the renderer, since a window's pixel size may differ from the requested one.
    screen.setSize(host->m_render->width(), host->m_render->height());

    engine::RenderSystem* render = host->m_render;
    // Height and cursor lock are passed as functions so that the bridge reads the current values,
    // for example after a resize. They refer to systems the runtime owns and must not be called
    // once it is gone.
    host->m_input = std::make_unique<InputBridge>(
        input, [render] { return static_cast<float>(render->height()); }, [&screen] { return screen.cursorLocked(); });
    // Null when the game runs without a host.
    host->m_input->setLayer(host->m_hostScreen);
    pads.setSink(host->m_input.get());
    host->m_ui = &rt.addSystem(std::make_unique<engine::ui::UiSystem>());
    // The UI draws into the renderer's overlay, so the renderer has to exist before this point.
    host->m_ui->setTarget(&render->overlay());
    host->m_ui->setPointerInput(host->m_input.get());
    host->m_ui->setScreenSize({static_cast<float>(render->width()), static_cast<float>(render->height())});

    // The loop gets a null window in headless and offscreen runs.
    host->m_loop = std::make_unique<engine::platform::AppLoop>(rt, host->m_window.get());
    host->m_loop->setInputSink(host->m_input.get());
    engine::ui::UiSystem* ui = host->m_ui;
    // Keeps the UI's layout size in step with the window; the handler holds only the UI pointer,
    // which lives as long as the runtime.
    host->m_loop->setResizeHandler([ui](int w, int h) {
        ui->setScreenSize({static_cast<float>(w), static_cast<float>(h)});
    });
    return host;
}

GameHost::~GameHost() {
    // The runtime's systems hold pointers into the bridge; the runtime goes first.
    m_loop.reset();
    // Left to declaration order, m_input would be destroyed before m_runtime while pads and UI
    // still point to it. The explicit reset reverses that, and the drawing context, a member
    // destroyed later, outlives the renderer.
    m_runtime.reset();
    // Both loaders hold a reference to the Resources system that has just been destroyed; a later
    // picture lookup would otherwise use it.
    engine::ui::assets::setSpriteLoader(nullptr);
    engine::ui::assets::setTextureLoader(nullptr);
}

int GameHost::run(int maxFrames) { return m_loop->run(maxFrames); }

} // namespace app
