/*
 * Merges all attached game controllers into one virtual pad and tells the input sink what changed.
 * Each frame refreshes SDL's state, updates the list of open pads, then compares the merged axes
 * and buttons with the values last reported. Detection has to precede reporting, so that a pad
 * pulled out no longer contributes and a new one counts at once. When SDL's controller support
 * fails to start, the frame work is skipped.
 */
#include "engine/platform/Gamepads.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

#include <cmath>

namespace engine::platform {

namespace {

// Each side is divided by its own limit so both ends reach exactly -1 and 1: -32768 gives -1 and
// 32767 gives 1.
float axisValue(Sint16 raw, bool trigger) {
    // SDL's range is -32768..32767; triggers rest at 0.
    const float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
    return trigger ? std::max(v, 0.0f) : v;
}

} // namespace

Gamepads::Gamepads(InputSink* sink) : m_sink(sink) {
    // The pads are read by polling; left on, their events would pile up in SDL's queue in runs
    // that have no window to empty it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(cat("gamepads: no game-controller support: ", SDL_GetError()));
        return;
    }
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    m_available = true;
}

// The pads are closed while the subsystem still runs, and the subsystem is quit only if the
// constructor started it.
Gamepads::~Gamepads() {
    for (Pad& pad : m_pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    if (m_available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::beginFrame(Runtime&) {
    if (!m_available) return;
    SDL_GameControllerUpdate();
    detect();
    report();
}

void Gamepads::detect() {
    // Pulled out: closed, and the merged state below lets go of what they held.
    for (auto it = m_pads.begin(); it != m_pads.end();) {
        auto* c = static_cast<SDL_GameController*>(it->controller);
        if (SDL_GameControllerGetAttached(c)) {
            ++it;
            continue;
        }
        log::info(
            cat("gamepads: \"", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "pad", "\" disconnected"));
        SDL_GameControllerClose(c);
        it = m_pads.erase(it);
        if (m_sink) m_sink->padConnected(false);
    }
    const int devices = SDL_NumJoysticks();
    for (int i = 0; i < devices; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The device index can shift as pads come and go, but the instance id stays with a pad
        // while it is connected, so the id decides whether it is already open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(m_pads.begin(), m_pads.end(), [&](const Pad& p) { return p.instance == id; })) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) {
            log::warning(cat("gamepads: cannot open pad ", i, ": ", SDL_GetError()));
            continue;
        }
        log::info(cat("gamepads: \"", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "pad", "\" connected"));
        m_pads.push_back({c, id});
        if (m_sink) m_sink->padConnected(true);
    }
}

void Gamepads::report() {
    for (std::size_t a = 0; a < kPadAxisCount; ++a) {
        // The index is cast straight to SDL's axis enum, so PadAxis must keep SDL's order, with
        // the triggers last.
        const bool trigger = a >= static_cast<std::size_t>(PadAxis::LeftTrigger);
        float v = 0.0f;
        for (const Pad& pad : m_pads) {
            const float p = axisValue(SDL_GameControllerGetAxis(static_cast<SDL_GameController*>(pad.controller),
                                                                static_cast<SDL_GameControllerAxis>(a)),
                                      trigger);
            // The strongest deflection wins, sign included: pads at -0.6 and 0.4 report -0.6. With
            // no pads left the value stays 0, which recentres the axis.
            if (std::fabs(p) > std::fabs(v)) v = p;
        }
        if (v == m_axes[a]) continue;
        m_axes[a] = v;
        if (m_sink) m_sink->padAxis(static_cast<PadAxis>(a), v);
    }
    for (std::size_t b = 0; b < kPadButtonCount; ++b) {
        bool held = false;
        for (const Pad& pad : m_pads)
            held = held || SDL_GameControllerGetButton(static_cast<SDL_GameController*>(pad.controller),
                                                       static_cast<SDL_GameControllerButton>(b)) != 0;
        // A button counts as held while at least one pad holds it, so releasing it on one of two
        // pads sends nothing until the other lets go.
        if (held == m_buttons[b]) continue;
        m_buttons[b] = held;
        if (m_sink) m_sink->padButton(static_cast<PadButton>(b), held);
    }
}

bool Gamepads::rumble(float low, float high, float seconds) {
    auto strength = [](float v) {
        // NaN would pass through clamp and make the integer conversion undefined, so non-finite
        // input becomes 0, infinity included. A strength of 0.5 gives 32767.
        return static_cast<Uint16>(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 65535.0f);
    };
    const Uint32 ms = static_cast<Uint32>(std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, 10.0f) * 1000.0f);
    bool any = false;
    // The rumble call stands left of the || so that it runs for each pad; with `any` first, the
    // pads after the first success would be skipped. The result is false when there are no pads.
    for (const Pad& pad : m_pads)
        any = SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad.controller), strength(low), strength(high),
                                       ms) == 0 ||
              any;
    return any;
}

} // namespace engine::platform
