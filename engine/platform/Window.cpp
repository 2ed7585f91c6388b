/*
 * Creates an SDL window with an OpenGL context and turns SDL's event queue into calls on an input
 * sink. Opening tries one context profile after another and hands back null when none works, so a
 * window the caller receives has a live context that was made current. Each poll then drains the
 * queue, converting positions from SDL's window units with y down into drawable pixels with y up.
 * Screen settings flow the other way, from a Screen object into SDL's mouse mode, screen saver,
 * orientation hint and window size.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace engine::platform {

namespace {

// Flips y by subtracting it from the height: with a height of 720, y = 0 at the top becomes 720
// and y = 720 becomes 0.
Vec2 bottomLeft(int x, int y, int height) { return {static_cast<float>(x), static_cast<float>(height - y)}; }

// Buttons other than right and middle, extra side buttons included, come out as Left.
PointerButton buttonFromSdl(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return PointerButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
    return PointerButton::Left;
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    // Without a display SDL would fall back to its off-screen driver anyway, after a warning;
    // choose it outright.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty display variable counts as unset, while an SDL_VIDEODRIVER that is present at all
    // leaves the choice to SDL.
    if (!std::getenv("SDL_VIDEODRIVER") && !(display && *display) && !(wayland && *wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(cat("window: no video device: ", SDL_GetError()));
        return nullptr;
    }
    auto window = std::unique_ptr<Window>(new Window());
    // Set as soon as the subsystems are up, so that the failure return below also shuts them down
    // through the destructor.
    window->m_ownsVideo = true;
    // Each dimension falls back on its own: a width of 0 with a height of 600 opens 1280 x 600.
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    // Desktop GL 3.3 core first, GLES 3.0 where only that exists (the shaders suit both).
    const std::pair<int, int> profiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 0}};
    for (const auto& [profile, minor] : profiles) {
        // SDL reads these attributes when it creates the window and context, so they come first
        // and each profile gets a new window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window->m_window) continue;
        window->m_context = SDL_GL_CreateContext(window->m_window);
        if (window->m_context) break;
        // Clearing the pointer after the destroy lets the check below the loop see that the last
        // profile failed, and keeps the destructor from destroying the window twice.
        SDL_DestroyWindow(window->m_window);
        window->m_window = nullptr;
    }
    if (!window->m_window) {
        log::error(cat("window: no OpenGL 3.3 or GLES 3.0 context: ", SDL_GetError()));
        return nullptr;
    }
    // The swap interval belongs to the current context, so this must precede setVsync.
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    window->setVsync(true);
    log::info(cat("window: ", window->pixelWidth(), " x ", window->pixelHeight(), " pixels on the ",
                  SDL_GetCurrentVideoDriver(), " video driver"));
    return window;
}

// Teardown runs in reverse order of creation: context, window, then the video subsystem. The null
// checks cover a window whose opening failed.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measured in drawable pixels, which can exceed the window's own size on a high-DPI display.
int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

// With a swap interval in force, this call is where a frame may wait for the display.
void Window::swap() { SDL_GL_SwapWindow(m_window); }

// Acts on the current context. An interval of -1 lets a late frame swap at once instead of waiting
// for the next refresh.
void Window::setVsync(bool on) {
    // Adaptive sync first; plain sync where the driver lacks it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::apply(const Screen& screen) {
    SDL_SetRelativeMouseMode(screen.cursorLocked() ? SDL_TRUE : SDL_FALSE);
    // Both branches act, so leaving kNeverSleep turns the screen saver back on.
    if (screen.sleepTimeout() == Screen::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    const ScreenOrientation o = screen.orientation();
    if (o == ScreenOrientation::AutoRotation) {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown");
        return;
    }
    const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, portrait ? "Portrait PortraitUpsideDown" : "LandscapeLeft LandscapeRight");
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // Swaps the sides only when the shape disagrees: 1280 x 720 becomes 720 x 1280 for portrait,
    // and a square window stays as it is.
    if ((portrait && w > h) || (!portrait && h > w)) SDL_SetWindowSize(m_window, h, w);
}

// Returns false once a quit event was seen, though the rest of the queue is still delivered. The
// resized flag is only ever raised here, so the caller must clear it. A null sink drops input but
// still reports quit and resize.
bool Window::pollEvents(InputSink* sink, bool& resized) {
    bool open = true;
    SDL_Event e;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(m_window, &winW, &winH);
    const int pixH = pixelHeight();
    // A 1280-unit window with 2560 pixels across gives 2; a zero width gives 1, avoiding a
    // division by zero.
    const float scale = winW > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(winW) : 1.0f;
    // At scale 2 and a drawable height of 1440, the mouse at (100, 50) becomes (200, 1340).
    auto pixels = [&](int x, int y) {
        return bottomLeft(static_cast<int>(static_cast<float>(x) * scale), static_cast<int>(static_cast<float>(y) * scale), pixH);
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED also follows size changes made by the program, such as the one in
            // apply.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized = true;
            if (sink && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sink->focusChanged(false);
            if (sink && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) sink->focusChanged(true);
            break;
        case SDL_KEYDOWN:
            if (sink) sink->keyDown(keyFromSdl(e.key.keysym.sym), e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            if (sink) sink->keyUp(keyFromSdl(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!sink || e.button.which == SDL_TOUCH_MOUSEID) break; // touches arrive as touches
            if (e.type == SDL_MOUSEBUTTONDOWN) sink->pointerDown(buttonFromSdl(e.button.button), pixels(e.button.x, e.button.y));
            else sink->pointerUp(buttonFromSdl(e.button.button), pixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The y movement is negated to match the upward axis: a motion of (3, 4) at scale 2 is
            // sent as (6, -8).
            if (sink && e.motion.which != SDL_TOUCH_MOUSEID)
                sink->pointerMoved(pixels(e.motion.x, e.motion.y),
                                   {static_cast<float>(e.motion.xrel) * scale, -static_cast<float>(e.motion.yrel) * scale});
            break;
        case SDL_MOUSEWHEEL:
            if (sink) sink->wheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!sink) break;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger positions are fractions of the window, y down.
            const Vec2 p{e.tfinger.x * static_cast<float>(pixelWidth()), (1.0f - e.tfinger.y) * static_cast<float>(pixH)};
            // The finger id stays the same from down to up, which tells simultaneous touches
            // apart. A finger at (0.25, 0.25) on a 1280 x 720 drawable arrives as (320, 540).
            sink->touch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, p);
            break;
        }
        default: break;
        }
    }
    return open;
}

Key Window::keyFromSdl(int sdlKey) {
    // These three ranges map by offset, so Key must keep its letters, digits and function keys
    // consecutive and in this order; SDLK_c lands on Key::A + 2.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sdlKey - SDLK_0));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
    // Android's back button shares Escape, so one binding serves both.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Apostrophe;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_BACKSLASH: return Key::Backslash;
    case SDLK_BACKQUOTE: return Key::Grave;
    // Unlisted keys, such as F13 or the keypad digits, still reach the sink, as Unknown.
    default: return Key::Unknown;
    }
}

} // namespace engine::platform
