#pragma once

#include "app/host/HostChoice.h"
#include "app/host/InputBridge.h"
#include "app/host/ScreenHost.h"
#include "engine/core/Settings.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class Registry;
}

namespace app {

/// How the game is shown: headless (fixed frame time, a null renderer, sound mixed into memory),
/// off screen (the same, drawn through software GL for screenshots), or in a window.
enum class Display { Headless, Offscreen, Window };

struct HostOptions {
    Display display = Display::Headless;
    int width = 1280;
    int height = 720;
    std::uint64_t seed = 1;
    std::filesystem::path assets;
    /// What the content tools made at build time (scenes, pictures); pictures there are named
    /// "generated/<path>". Empty: none.
    std::filesystem::path generatedAssets;
    /// The persistent store; not owned.
    engine::Settings* settings = nullptr;
    /// The host SDK the game's advert layer talks to, in every display mode.
    HostKind host = HostKind::Desktop;
    /// What the desktop host answers the activity's queries.
    engine::platform::DesktopHostOptions desktopHost;
    /// What it opens, reads and shows.
    ScreenHostOptions screenHost;
};

/// Scene 0 (the menu), scene 1 (the mission) and scene 2 (the advert test scene), all generated
/// at build time, from `options.generatedAssets`, by build index.
void useGameScenes(engine::Runtime& runtime, const HostOptions& options);

/// Every component class the game's scenes may name: the engine modules', the game's, the demo's
/// and the autoplay bot.
void registerAllComponents(engine::Registry& registry);

/// The running game: the drawing context, the runtime with every service in frame order, and
/// the loop that feeds it window events. Main thread only.
class GameHost {
public:
    /// Null, with the reason logged, when the window or the drawing context cannot be made.
    static std::unique_ptr<GameHost> create(const HostOptions& options);
    ~GameHost();

    engine::Runtime& runtime() { return *m_runtime; }
    engine::RenderSystem& renderer() { return *m_render; }
    /// Where window events enter the game; tests press keys and click through it.
    InputBridge& inputBridge() { return *m_input; }
    engine::platform::HostBridge& hostBridge() { return *m_bridge; }
    /// What the desktop host shows; null with no host.
    HostScreen* hostScreen() { return m_hostScreen; }
    /// Where window events enter the game; tests press keys and click through it as a window would.
    engine::platform::InputSink& inputSink() { return *m_input; }
    /// Runs frames until the game quits, the window closes or `maxFrames` ran (0: no limit).
    int run(int maxFrames);

private:
    GameHost() = default;

    // Declared first so it is destroyed last: the renderer frees GL objects in this context.
    std::unique_ptr<engine::platform::Window> m_window;
    std::unique_ptr<engine::OffscreenGl> m_offscreen;
    std::unique_ptr<engine::Runtime> m_runtime;
    engine::RenderSystem* m_render = nullptr;
    engine::ui::UiSystem* m_ui = nullptr;
    engine::platform::HostBridge* m_bridge = nullptr;
    HostScreen* m_hostScreen = nullptr;
    std::unique_ptr<InputBridge> m_input;
    std::unique_ptr<engine::platform::AppLoop> m_loop;
};

} // namespace app
