#pragma once

#include <functional>

namespace engine {
class Runtime;
}

namespace engine::platform {

class InputSink;
class Window;

/// The main loop: window events to the input sink, screen settings to the window, one runtime
/// frame, present, then a wait to hold the target frame rate. Without a window the frames run
/// back to back (headless and off-screen runs). Main thread only.
class AppLoop {
public:
    /// `window` may be null; neither is owned.
    AppLoop(Runtime& runtime, Window* window);

    /// Receives input events from now on; null drops them.
    void setInputSink(InputSink* sink) { m_sink = sink; }
    /// Called with the new size in pixels whenever the window's drawable size changes (after
    /// the renderer and the screen took it), for services that keep their own copy (the UI).
    void setResizeHandler(std::function<void(int width, int height)> handler) { m_onResize = std::move(handler); }
    /// Runs frames until the game asks to quit, the window is closed, a scene fails to load or
    /// `maxFrames` frames ran (0 or less: no limit). Returns the number of frames run.
    int run(int maxFrames = 0);
    /// One frame; false, without running one, once the game asked to quit, a scene failed to
    /// load or the player closed the window.
    bool frame();
    bool stopping() const;

private:
    void applyScreen();
    void pace();

    Runtime& m_runtime;
    Window* m_window;
    InputSink* m_sink = nullptr;
    std::function<void(int, int)> m_onResize;
    unsigned m_screenRevision = ~0u;
    double m_nextFrame = 0;
};

} // namespace engine::platform
