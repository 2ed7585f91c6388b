#include "game/weapon/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>

namespace game::weapon {

namespace {

/// A key or mouse button went down, the mouse moved or its wheel turned this frame.
bool mouseOrKeys(const engine::Input& input) {
    for (std::size_t k = 1; k < engine::kKeyCount; ++k)
        if (input.keyWentDown(static_cast<engine::Key>(k))) return true;
    const engine::Vec2 moved = input.mouseDelta();
    const engine::Vec2 wheel = input.wheelDelta();
    return moved.x != 0.0f || moved.y != 0.0f || wheel.x != 0.0f || wheel.y != 0.0f;
}

bool touched(const engine::Input& input) {
    for (const engine::Touch& t : input.touches())
        if (t.phase == engine::Touch::Phase::Began) return true;
    return false;
}

} // namespace

void TouchControls::describe(engine::TypeBuilder<TouchControls>& type) {
    type.field("controls", &TouchControls::controls).field("shown", &TouchControls::shown);
}

void TouchControls::onFrame() {
    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    // A touch wins over the mouse in the same frame: whoever touches needs the buttons.
    if (touched(*input))
        show(true);
    else if (mouseOrKeys(*input))
        show(false);
}

void TouchControls::show(bool on) {
    if (shown == on) return;
    shown = on;
    for (const engine::Ref<engine::SceneObject>& ref : controls)
        if (engine::SceneObject* control = ref.get()) control->setActive(on);
}

} // namespace game::weapon
