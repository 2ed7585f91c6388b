#pragma once

#include <string>
#include <variant>

namespace engine {

/// The argument of a named message or operation call: none, or one bool, int, float or string.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

} // namespace engine
