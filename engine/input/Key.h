#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Keys and mouse buttons the game reads. The window code maps its platform's key codes onto
/// these; the phone's back button arrives as Escape (also spelled Key::Back).
enum class Key : std::uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Escape, Enter, Tab, Backspace, LeftShift, RightShift,
    MouseLeft, MouseRight, MouseMiddle,
    // A game controller's buttons (any pad; several play as one), its triggers pulled past half
    // way, and its directional pad.
    PadA, PadB, PadX, PadY, PadBack, PadGuide, PadStart, PadLeftStick, PadRightStick,
    PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight, PadLeftTrigger, PadRightTrigger,
    Count,
    Back = Escape,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// The key's name in mappings and recordings: "A".."Z", "0".."9", "Left", "Right", "Up",
/// "Down", "Space", "Escape", "Enter", "Tab", "Backspace", "LeftShift", "RightShift",
/// "MouseLeft", "MouseRight", "MouseMiddle", the pad's "PadA" .. "PadRightTrigger" as named
/// above; "None" for Key::None.
std::string_view keyName(Key key);
/// The key with that name (exact case), or nothing.
std::optional<Key> keyFromName(std::string_view name);
/// True for a game controller's buttons.
constexpr bool isPadKey(Key key) { return key >= Key::PadA && key < Key::Count; }

/// A game controller's sticks (-1..1, y positive down) and triggers (0..1).
enum class PadAxis : std::uint8_t { None = 0, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr std::size_t kPadAxisSlots = static_cast<std::size_t>(PadAxis::Count);
/// "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"; "None".
std::string_view padAxisName(PadAxis axis);
std::optional<PadAxis> padAxisFromName(std::string_view name);

} // namespace engine
