#pragma once

#include "engine/core/Vec.h"

#include <cstddef>
#include <cstdint>

namespace engine::platform {

/// Keys by meaning, independent of the window library. The phone's back key arrives as Escape.
enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Enter, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Grave,
};

enum class PointerButton : std::uint8_t { Left = 0, Middle = 1, Right = 2 };

enum class TouchPhase : std::uint8_t { Began, Moved, Ended, Cancelled };

/// A game controller's sticks (-1..1, y positive down) and triggers (0..1), in SDL's order.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr std::size_t kPadAxisCount = 6;
/// A game controller's buttons, in SDL's order (A the lower face button, B the right one).
enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr std::size_t kPadButtonCount = 15;

/// Where the app loop sends the player's input, once per event, at the start of the frame
/// before the clocks advance. Positions are screen pixels with the origin at the bottom-left
/// corner (the same frame as Camera's screen points). The input module implements it; tests
/// may implement it to record. Main thread only.
class InputSink {
public:
    virtual ~InputSink() = default;
    /// `repeat` is set for the automatic repeats of a held key.
    virtual void keyDown(Key key, bool repeat) = 0;
    virtual void keyUp(Key key) = 0;
    virtual void pointerDown(PointerButton button, Vec2 position) = 0;
    virtual void pointerUp(PointerButton button, Vec2 position) = 0;
    /// The mouse moved to `position`; `delta` in pixels, y up.
    virtual void pointerMoved(Vec2 position, Vec2 delta) = 0;
    /// Wheel steps; positive `y` away from the player.
    virtual void wheel(Vec2 steps) = 0;
    /// A finger `id` (stable while it touches) at `position`.
    virtual void touch(std::int64_t id, TouchPhase phase, Vec2 position) = 0;
    /// The window lost or regained the keyboard; held keys should be released on loss.
    virtual void focusChanged(bool focused) = 0;
    /// A game controller was plugged in or pulled out (Gamepads reports them; sinks that have no
    /// use for pads may leave these).
    virtual void padConnected(bool /*connected*/) {}
    /// A pad's stick or trigger moved to `value`.
    virtual void padAxis(PadAxis /*axis*/, float /*value*/) {}
    virtual void padButton(PadButton /*button*/, bool /*down*/) {}
};

} // namespace engine::platform
