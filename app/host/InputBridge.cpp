#include "app/host/InputBridge.h"

namespace app {

using engine::Key;
namespace platform = engine::platform;

InputBridge::InputBridge(engine::Input& input, std::function<float()> screenHeight, std::function<bool()> pointerLocked)
    : m_input(input), m_screenHeight(std::move(screenHeight)), m_pointerLocked(std::move(pointerLocked)) {}

// Letters and digits are mapped by their distance from the start of the range: a key 2 past P::A
// gives Key::A + 2. This needs both enums to keep them consecutive and in the same order.
Key InputBridge::keyFor(platform::Key key) {
    using P = platform::Key;
    const auto k = static_cast<int>(key);
    if (k >= static_cast<int>(P::A) && k <= static_cast<int>(P::Z))
        return static_cast<Key>(static_cast<int>(Key::A) + (k - static_cast<int>(P::A)));
    if (k >= static_cast<int>(P::Digit0) && k <= static_cast<int>(P::Digit9))
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - static_cast<int>(P::Digit0)));
    switch (key) {
    case P::Escape: return Key::Escape;
    case P::Enter: return Key::Enter;
    case P::Space: return Key::Space;
    case P::Tab: return Key::Tab;
    case P::Backspace: return Key::Backspace;
    case P::Left: return Key::Left;
    case P::Right: return Key::Right;
    case P::Up: return Key::Up;
    case P::Down: return Key::Down;
    case P::LeftShift: return Key::LeftShift;
    case P::RightShift: return Key::RightShift;
    default: return Key::None;
    }
}

void InputBridge::press(Key key) {
    // insert() reports false for a key already held, so a second down without an up between is
    // dropped.
    if (key == Key::None || !m_held.insert(key).second) return;
    m_input.keyDown(key);
}

void InputBridge::release(Key key) {
    // A key already let go by focusChanged() is no longer in the set, so its late up event ends
    // here.
    if (m_held.erase(key) == 0) return;
    m_input.keyUp(key);
}

void InputBridge::keyDown(platform::Key key, bool repeat) {
    if (repeat) return;
    // A dialog over the game hears the keys; Escape closing it must not also pause the game.
    if (m_layer && (m_layer->key(key) || m_layer->modal())) return;
    press(keyFor(key));
}

// A key held when a dialog opened is still let go, so the game never sees it stuck down.
void InputBridge::keyUp(platform::Key key) { release(keyFor(key)); }

bool InputBridge::layerTakes(std::int64_t pointer, engine::Vec2 position) {
    if (!m_layer || !(m_layer->modal() || m_layer->takesPress(position))) return false;
    m_layerPointers.insert(pointer);
    m_layer->pressed(pointer, position);
    return true;
}

namespace {
Key mouseKey(platform::PointerButton button) {
    switch (button) {
    case platform::PointerButton::Left: return Key::MouseLeft;
    case platform::PointerButton::Middle: return Key::MouseMiddle;
    case platform::PointerButton::Right: return Key::MouseRight;
    }
    return Key::None;
}
} // namespace

void InputBridge::pointerDown(platform::PointerButton button, engine::Vec2 position) {
    // Only the left button presses the host's buttons; the others do nothing while it covers the game.
    if (button == platform::PointerButton::Left && layerTakes(InputLayer::kMousePointer, flip(position))) return;
    if (modal()) return;
    m_input.pointerMoved(flip(position));
    press(mouseKey(button));
}

void InputBridge::pointerUp(platform::PointerButton button, engine::Vec2 position) {
    if (button == platform::PointerButton::Left && m_layerPointers.erase(InputLayer::kMousePointer)) {
        m_layer->released(InputLayer::kMousePointer, flip(position), false);
        return;
    }
    if (!modal()) m_input.pointerMoved(flip(position));
    release(mouseKey(button));
}

void InputBridge::pointerMoved(engine::Vec2 position, engine::Vec2 delta) {
    if (m_layer) m_layer->hovered(flip(position));
    // Under a dialog the mouse must not turn the view.
    if (modal()) return;
    m_input.pointerMoved(flip(position));
    m_input.mouseMotion({delta.x, -delta.y});
}

void InputBridge::wheel(engine::Vec2 steps) {
    if (!modal()) m_input.wheel(steps);
}

void InputBridge::touch(std::int64_t id, platform::TouchPhase phase, engine::Vec2 position) {
    // Finger ids are the window's own; the layer's pointer ids keep 0 for the mouse.
    const std::int64_t pointer = id == InputLayer::kMousePointer ? -1 : id;
    if (phase == platform::TouchPhase::Began && !m_fingers.contains(id) && layerTakes(pointer, flip(position))) return;
    if (m_layerPointers.contains(pointer)) {
        if (phase == platform::TouchPhase::Ended || phase == platform::TouchPhase::Cancelled) {
            m_layerPointers.erase(pointer);
            m_layer->released(pointer, flip(position), phase == platform::TouchPhase::Cancelled);
        }
        return;
    }
    // A finger that landed on the game before a dialog opened goes on there.
    auto [it, fresh] = m_fingers.try_emplace(id, m_nextFinger);
    if (fresh) m_nextFinger = m_nextFinger % 1000000 + 1;
    const int finger = it->second;
    const engine::Vec2 at = flip(position);
    switch (phase) {
    case platform::TouchPhase::Began: m_input.touchBegan(finger, at); break;
    case platform::TouchPhase::Moved: m_input.touchMoved(finger, at); break;
    case platform::TouchPhase::Ended:
        m_input.touchEnded(finger, at);
        m_fingers.erase(it);
        break;
    case platform::TouchPhase::Cancelled:
        m_input.touchCancelled(finger);
        m_fingers.erase(it);
        break;
    }
}

void InputBridge::padConnected(bool connected) { m_input.padConnected(connected); }

void InputBridge::padAxis(platform::PadAxis axis, float value) {
    // A dialog over the game holds still sticks at rest, as it holds the keys.
    m_input.setPadAxis(static_cast<engine::PadAxis>(static_cast<int>(axis) + 1), modal() ? 0.0f : value);
}

void InputBridge::padButton(platform::PadButton button, bool down) {
    const auto key = static_cast<Key>(static_cast<int>(Key::PadA) + static_cast<int>(button));
    if (!down) {
        release(key);
    } else if (!modal()) {
        press(key);
    }
}

void InputBridge::focusChanged(bool focused) {
    if (focused) return;
    // A press on the layer that never comes back ends without a click.
    for (std::int64_t pointer : std::set<std::int64_t>(std::move(m_layerPointers)))
        m_layer->released(pointer, {}, true);
    m_layerPointers.clear();
    // Keys let go while another window had the keyboard would otherwise stay held.
    const std::set<Key> held = m_held;
    for (Key k : held) release(k);
}

std::span<const engine::ui::PointerSample> InputBridge::pointers() const {
    // The UI asks after the input system turned the queue into this frame's state.
    m_samples.clear();
    engine::ui::PointerSample mouse;
    mouse.id = 0;
    mouse.position = m_input.pointerPosition();
    mouse.held = m_input.keyHeld(Key::MouseLeft);
    mouse.pressed = m_input.keyWentDown(Key::MouseLeft);
    mouse.released = m_input.keyWentUp(Key::MouseLeft);
    mouse.hovers = true;
    const bool locked = m_pointerLocked && m_pointerLocked();
    if (m_input.touches().empty() && !locked) m_samples.push_back(mouse);
    for (const engine::Touch& t : m_input.touches()) {
        engine::ui::PointerSample s;
        s.id = t.id;
        s.position = t.position;
        s.pressed = t.phase == engine::Touch::Phase::Began;
        s.released = t.phase == engine::Touch::Phase::Ended || t.phase == engine::Touch::Phase::Cancelled;
        s.cancelled = t.phase == engine::Touch::Phase::Cancelled;
        s.held = !s.released;
        m_samples.push_back(s);
    }
    return m_samples;
}

} // namespace app
