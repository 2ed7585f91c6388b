#pragma once

#include <optional>
#include <string>

namespace engine {
class Settings;
}

namespace game::frontend {

/// The rifle in use as stored under "currentSniper", when it is a catalogue index (0..4).
/// Empty, with `why` saying what was found instead, for a value out of range or of another
/// type (an old or hand-edited store); the caller then uses rifle 0 and leaves the key as it is.
std::optional<int> storedRifle(const engine::Settings& settings, std::string& why);

} // namespace game::frontend
