#pragma once

#include "engine/platform/InputSink.h"
#include "engine/scene/System.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine::platform {

/// Game controllers through SDL's game-controller API (any pad SDL knows a mapping for: the
/// common console pads and their look-alikes), in a window or headless. Polled once a frame at
/// the frame's start: pads plugged in are opened and ones pulled out closed, and every stick,
/// trigger and button that changed goes to the input sink, so what a pad reads reaches the game
/// in the same frame. Several pads play as one: a button is held while any pad holds it, and a
/// stick reads the pad pushed furthest. Add it to the runtime before the input system, whose frame it feeds.
/// Main thread only.
class Gamepads final : public System {
public:
    /// `sink` receives the pads' input (not owned; null drops it).
    explicit Gamepads(InputSink* sink);
    ~Gamepads() override;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void setSink(InputSink* sink) { m_sink = sink; }
    /// False when SDL's controller support could not start (then no pad is ever seen).
    bool available() const { return m_available; }
    /// Pads open now.
    int connected() const { return static_cast<int>(m_pads.size()); }
    /// A rumble of `seconds` at `low` and `high` strength (0..1, the heavy and the light motor)
    /// on every open pad that has motors; false when none took it.
    bool rumble(float low, float high, float seconds);

    void beginFrame(Runtime& runtime) override;

private:
    struct Pad {
        void* controller = nullptr; // SDL_GameController, owned
        std::int32_t instance = -1;
    };

    void detect();
    void report();

    InputSink* m_sink;
    bool m_available = false;
    std::vector<Pad> m_pads;
    /// What the sink was last told, merged over the pads.
    std::array<float, kPadAxisCount> m_axes{};
    std::array<bool, kPadButtonCount> m_buttons{};
};

} // namespace engine::platform
