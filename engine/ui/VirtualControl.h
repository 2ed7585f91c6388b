#pragma once

#include <string>

namespace engine {
class Input;
class Runtime;
} // namespace engine

namespace engine::ui::detail {

/// The input system of the runtime, or null when it has none (on-screen controls then do
/// nothing).
Input* inputOf(Runtime& runtime);

/// What an on-screen control last told the input system for one named axis. It sends only
/// changes, and when the control is pointed at another name it first returns the old axis to
/// 0, so renaming a held stick cannot leave the old axis deflected.
struct PublishedAxis {
    std::string name;
    float value = 0.0f;

    /// Publishes `value` under `wanted` (empty: nothing); a non-finite value is sent as 0.
    void set(Input* input, const std::string& wanted, float value);
};

/// The same for a named virtual button.
struct PublishedButton {
    std::string name;
    bool held = false;

    void set(Input* input, const std::string& wanted, bool held);
};

} // namespace engine::ui::detail
