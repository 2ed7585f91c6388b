/*
 * Translates keys and pad axes to their text names and back, using two tables whose index is the
 * enum value.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Entry i names the Key with value i, so the order must follow the enum: "B" at index 2 is Key::B.
// A name left out still compiles, but shifts the later ones and leaves an empty entry at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "Tab", "Backspace", "LeftShift", "RightShift",
    "MouseLeft", "MouseRight", "MouseMiddle",
    "PadA", "PadB", "PadX", "PadY", "PadBack", "PadGuide", "PadStart", "PadLeftStick", "PadRightStick",
    "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown", "PadLeft", "PadRight", "PadLeftTrigger",
    "PadRightTrigger",
};

constexpr std::array<std::string_view, kPadAxisSlots> kAxisNames = {
    "None", "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};

} // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count and larger values fall back to "None" instead of reading past the table.
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starting at 1 skips "None", which therefore gives nothing, like an unknown name.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view padAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : "None";
}

std::optional<PadAxis> padAxisFromName(std::string_view name) {
    for (std::size_t i = 1; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
    return std::nullopt;
}

} // namespace engine
