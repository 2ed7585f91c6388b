#include "game/weapon/DesktopControls.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"

namespace game::weapon {

void DesktopControls::describe(engine::TypeBuilder<DesktopControls>& type) {
    type.field("controls", &DesktopControls::controls)
        .field("zoomSlider", &DesktopControls::zoomSlider)
        .field("zoomStep", &DesktopControls::zoomStep)
        .field("lockCursor", &DesktopControls::lockCursor);
}

bool DesktopControls::playing() {
    const engine::SceneObject* game = m_game.find(scene());
    const auto* gs = game ? game->getComponent<mission::GameScript>() : nullptr;
    return gs && !gs->isPause && !gs->isGameFinish && !gs->isGameFailed && !gs->isOutOfTime;
}

void DesktopControls::onFrame() {
    const auto* input = runtime().system<engine::Input>();
    CNcontrol* handlers = controls.get();
    if (!input || !handlers) return;

    for (const HeldControl& c : kHeldControls) {
        if (input->keyWentDown(c.key)) (handlers->*c.handler)(true);
        if (input->keyWentUp(c.key)) (handlers->*c.handler)(false);
    }

    if (engine::ui::Slider* slider = zoomSlider.get()) {
        float steps = input->wheelDelta().y;
        if (input->keyWentDown(kZoomIn)) steps += 1.0f;
        if (input->keyWentDown(kZoomOut)) steps -= 1.0f;
        // A smaller field of view is a stronger zoom; the slider clamps to the rifle's range.
        if (steps != 0.0f) slider->setValue(slider->value() - steps * zoomStep);
    }

    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(lockCursor && playing());
}

void DesktopControls::onDisable() { releaseAll(); }

void DesktopControls::releaseAll() {
    // A key held while the controls go away must not leave its request standing.
    if (CNcontrol* handlers = controls.get())
        for (const HeldControl& c : kHeldControls) (handlers->*c.handler)(false);
    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(false);
}

} // namespace game::weapon
