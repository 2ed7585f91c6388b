/*
 * Translates between keys and their names through one table indexed by the key's numeric value.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Must follow the order of the Key enumerators: Num0 has value 27, so entry 27 is "0".
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down", "Space", "Escape", "Enter", "Tab", "Backspace", "LeftShift", "RightShift",
    "MouseLeft", "MouseRight", "MouseMiddle",
};

} // namespace

// Values past the table, such as Key::Count, also give "None".
std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts at 1 so that "None" counts as no key.
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace engine
