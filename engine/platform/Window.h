#pragma once

#include "engine/platform/InputSink.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

class Screen;

struct WindowOptions {
    std::string title = "Sniper";
    /// Size in window units; a portrait size opens a portrait window.
    int width = 1280;
    int height = 720;
    bool resizable = true;
};

/// The game's window with its OpenGL 3.3 core context (GLES 3.0 where desktop GL is missing),
/// current on the main thread while the window lives. Create it before the runtime and destroy
/// it after, so the renderer's GL objects die while their context still exists. Main thread only.
class Window {
public:
    /// Null, with SDL's reason logged, when no window or context can be made. With no display
    /// set, SDL's off-screen driver is chosen so a window still opens on machines without one.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawable area in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    void swap();
    /// Waits for the display's refresh before each swap (on) or not (off).
    void setVsync(bool on);
    /// Applies the screen's orientation and sleep settings to the window.
    void apply(const Screen& screen);
    /// Moves pending window-system events to `sink` (may be null). Returns false once the player
    /// closed the window. Sets `resized` when the drawable size changed.
    bool pollEvents(InputSink* sink, bool& resized);

    /// The key for an SDL key code (SDL_Keycode); Unknown for keys the game does not name.
    static Key keyFromSdl(int sdlKey);

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_ownsVideo = false;
};

} // namespace engine::platform
