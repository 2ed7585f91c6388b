#pragma once

#include "engine/core/Vec.h"
#include "engine/input/Key.h"

#include <string>

namespace engine {

/// One thing that happened between two frames, as the window code or an on-screen widget
/// reported it. Screen positions in pixels from the top-left corner.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        /// The mouse cursor is at `position`.
        PointerMove,
        /// Relative mouse movement by `delta` pixels (x right, y down).
        MouseMotion,
        /// The mouse wheel turned by `delta` steps (y positive away from the player).
        Wheel,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        /// On-screen stick: virtual axis `name` now reads `value`.
        Axis,
        /// On-screen button `name` is held (`value` 1) or released (0).
        Button,
        /// A game controller's stick or trigger `padAxis` now reads `value`.
        PadAxis,
    };

    Type type = Type::KeyDown;
    Key key = Key::None;
    engine::PadAxis padAxis = engine::PadAxis::None;
    int touchId = 0;
    Vec2 position{};
    Vec2 delta{};
    std::string name{};
    float value = 0.0f;

    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
