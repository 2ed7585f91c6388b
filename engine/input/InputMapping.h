#pragma once

#include "engine/input/Key.h"

#include <string>
#include <vector>

namespace engine {

/// A named virtual axis and where the desktop feeds it from; on the phone the on-screen
/// stick sets the same axis by name. Keys give -1, 0 or +1; mouse motion adds its pixels of
/// this frame times `mouseScale` (not clamped, so fast flicks turn faster).
struct AxisBinding {
    enum class Mouse { None, X, Y };

    std::string name;
    Key positive = Key::None;
    Key negative = Key::None;
    Key altPositive = Key::None;
    Key altNegative = Key::None;
    Mouse mouse = Mouse::None;
    /// Axis units per pixel; negative flips the direction (screen y grows downwards).
    float mouseScale = 0.1f;
    /// A game controller's stick feeding the axis: inside `padDeadZone` it reads 0, past it the
    /// rest of the travel is stretched over 0..1, raised to `padExponent` (a gentle start for
    /// fine aim) and times `padScale` (negative flips; stick y grows downwards).
    PadAxis pad = PadAxis::None;
    float padScale = 1.0f;
    float padDeadZone = 0.15f;
    float padExponent = 1.0f;
};

/// A named virtual button and the keys that hold it on the desktop (a pad's buttons are keys too).
struct ButtonBinding {
    std::string name;
    Key key = Key::None;
    Key altKey = Key::None;
};

/// The one table of virtual axes and buttons: the game declares every name it reads here,
/// with its desktop keys and mouse axes. Names are case-sensitive.
struct InputMapping {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
};

} // namespace engine
