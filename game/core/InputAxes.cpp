#include "game/core/InputAxes.h"

namespace game::core {

engine::InputMapping desktopInputMapping() {
    using engine::AxisBinding;
    using engine::Key;
    engine::InputMapping m;
    m.axes.push_back({std::string(kAxisLookX), Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::X, 0.1f});
    // Screen y grows downwards; moving the mouse up looks up.
    m.axes.push_back({std::string(kAxisLookY), Key::None, Key::None, Key::None, Key::None, AxisBinding::Mouse::Y, -0.1f});
    m.axes.push_back({std::string(kAxisHorizontal), Key::D, Key::A, Key::Right, Key::Left, AxisBinding::Mouse::None, 0.0f});
    m.axes.push_back({std::string(kAxisVertical), Key::W, Key::S, Key::Up, Key::Down, AxisBinding::Mouse::None, 0.0f});
    m.buttons.push_back({std::string(kButtonJump), Key::Space, Key::None});
    return m;
}

} // namespace game::core
