/*
 * Runs the game frame by frame: window events are read, changed screen settings applied, the
 * renderer and screen matched to the window's pixel size, the runtime stepped, and the image
 * presented before the wait. That order lets a step see the same frame's input and size. The last
 * applied screen revision and the next frame's deadline carry over between frames.
 */
#include "engine/platform/AppLoop.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

#include <chrono>
#include <thread>

namespace engine::platform {

namespace {
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

AppLoop::AppLoop(Runtime& runtime, Window* window) : m_runtime(runtime), m_window(window) {
    auto* renderer = m_runtime.system<RenderSystem>();
    auto* screen = m_runtime.system<Screen>();
    if (m_window && renderer) renderer->setSize(m_window->pixelWidth(), m_window->pixelHeight());
    if (screen && renderer) screen->setSize(renderer->width(), renderer->height());
}

bool AppLoop::stopping() const { return m_runtime.quitRequested() || m_runtime.sceneLoadFailed(); }

// The limit is tested before frame() is called, so run(3) makes at most three calls, and a call
// that returns false is not counted.
int AppLoop::run(int maxFrames) {
    int frames = 0;
    while ((maxFrames <= 0 || frames < maxFrames) && !stopping() && frame()) ++frames;
    return frames;
}

bool AppLoop::frame() {
    if (stopping()) return false;
    auto* renderer = m_runtime.system<RenderSystem>();
    auto* screen = m_runtime.system<Screen>();
    if (m_window) {
        bool resized = false;
        if (!m_window->pollEvents(m_sink, resized)) {
            m_runtime.requestQuit();
            return false;
        }
        // Comes before the size check, so a size change caused by the settings reaches the
        // renderer in this same frame.
        applyScreen();
        if (resized || (renderer && (renderer->width() != m_window->pixelWidth() || renderer->height() != m_window->pixelHeight()))) {
            if (renderer) renderer->setSize(m_window->pixelWidth(), m_window->pixelHeight());
            if (screen) screen->setSize(m_window->pixelWidth(), m_window->pixelHeight());
            if (m_onResize) m_onResize(m_window->pixelWidth(), m_window->pixelHeight());
        }
    }
    m_runtime.step();
    if (m_window) {
        m_window->swap();
        pace();
    }
    return true;
}

void AppLoop::applyScreen() {
    auto* screen = m_runtime.system<Screen>();
    if (!screen || screen->revision() == m_screenRevision) return;
    m_screenRevision = screen->revision();
    m_window->apply(*screen);
    // A target rate is held by waiting, so the display's refresh must not add its own wait.
    m_window->setVsync(screen->pacedVsync());
}

void AppLoop::pace() {
    auto* screen = m_runtime.system<Screen>();
    const int fps = screen ? screen->pacedFrameRate() : 0;
    if (fps <= 0) {
        m_nextFrame = 0;
        return;
    }
    const double period = 1.0 / fps;
    const double t = now();
    // After a long stall start afresh instead of racing to catch up.
    if (m_nextFrame == 0 || t - m_nextFrame > period * 4) m_nextFrame = t;
    // Stepping from the old deadline keeps small delays from adding up: at 50 fps, a frame due at
    // 1.000 s that arrives at 1.005 s moves the deadline to 1.020 s and waits 15 ms.
    m_nextFrame += period;
    const double wait = m_nextFrame - t;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

} // namespace engine::platform
