#include "game/core/InputAxes.h"

namespace game::core {

engine::InputMapping desktopInputMapping() {
    using engine::AxisBinding;
    using engine::Key;
    engine::InputMapping m;
    // The look turns 7.5 degrees per axis unit and frame, so a pixel turns the view 0.15 degrees
    // (less while scoped, where the rifle lowers the sensitivity with the zoom).
    m.axes.push_back({std::string(kAxisLookX), Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::X, kMouseLookScale});
    // Screen y grows downwards; moving the mouse up looks up.
    m.axes.push_back({std::string(kAxisLookY), Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::Y, -kMouseLookScale});
    m.axes.push_back({std::string(kAxisHorizontal), Key::D, Key::A, Key::Right, Key::Left, AxisBinding::Mouse::None, 0.0f});
    m.axes.push_back({std::string(kAxisVertical), Key::W, Key::S, Key::Up, Key::Down, AxisBinding::Mouse::None, 0.0f});
    m.buttons.push_back({std::string(kButtonJump), Key::Space, Key::PadA});
    for (engine::AxisBinding& axis : m.axes) {
        // Stick y grows downwards: pushed up looks up and walks forwards.
        if (axis.name == kAxisLookX) axis.pad = engine::PadAxis::RightX, axis.padScale = kPadLookScale;
        if (axis.name == kAxisLookY) axis.pad = engine::PadAxis::RightY, axis.padScale = -kPadLookScale;
        if (axis.name == kAxisHorizontal) axis.pad = engine::PadAxis::LeftX, axis.padScale = 1.0f;
        if (axis.name == kAxisVertical) axis.pad = engine::PadAxis::LeftY, axis.padScale = -1.0f;
        const bool look = axis.name == kAxisLookX || axis.name == kAxisLookY;
        axis.padDeadZone = look ? kPadLookDeadZone : kPadWalkDeadZone;
        axis.padExponent = look ? kPadLookExponent : 1.0f;
    }
    return m;
}

} // namespace game::core
