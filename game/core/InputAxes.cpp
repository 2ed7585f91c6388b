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
    m.buttons.push_back({std::string(kButtonJump), Key::Space, Key::None});
    return m;
}

} // namespace game::core
