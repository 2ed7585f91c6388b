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

mission::GameScript* DesktopControls::controller() {
    engine::SceneObject* game = m_game.find(scene());
    return game ? game->getComponent<mission::GameScript>() : nullptr;
}

bool DesktopControls::playing(const mission::GameScript* gs) {
    return gs && !gs->isPause && !gs->isGameFinish && !gs->isGameFailed && !gs->isOutOfTime;
}

void DesktopControls::onFrame() {
    auto* input = runtime().system<engine::Input>();
    CNcontrol* handlers = controls.get();
    if (!input || !handlers) return;
    mission::GameScript* game = controller();
    const bool play = playing(game);

    // A click on a panel's button (Resume, say) lands in the frame the panel goes away: only
    // presses made while the mission was already being played reach the rifle.
    pressHeld(*handlers, *input, play && m_wasPlaying);
    if (!play) releaseAll();

    // The slider sits on the scoped panel, so the wheel works only while scoped: unscoped it
    // could leave the slider at its top, which closes the scope the next time it is raised.
    if (engine::ui::Slider* slider = zoomSlider.get(); slider && play && slider->isActiveAndEnabled()) {
        float steps = input->wheelDelta().y;
        if (input->keyWentDown(kZoomIn)) steps += 1.0f;
        if (input->keyWentDown(kZoomOut)) steps -= 1.0f;
        // A smaller field of view is a stronger zoom; the slider clamps to the rifle's range.
        if (steps != 0.0f) slider->setValue(slider->value() - steps * zoomStep);
    }

    if (game && input->keyWentDown(kSound)) game->gameSound();

    // A free pointer points at the panels; only a locked one looks around.
    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(lockCursor && play);
    input->setMouseLook(play);
    m_wasPlaying = play;
}

void DesktopControls::pressHeld(CNcontrol& handlers, const engine::Input& input, bool takePresses) {
    for (std::size_t i = 0; i < kHeldControls.size(); ++i) {
        const HeldControl& c = kHeldControls[i];
        const std::uint32_t bit = 1u << i;
        if (m_releaseNext & bit) {
            (handlers.*c.handler)(false);
            m_held &= ~bit;
            m_releaseNext &= ~bit;
        }
        const bool down = takePresses && input.keyWentDown(c.key);
        if (down) {
            (handlers.*c.handler)(true);
            m_held |= bit;
        }
        if (input.keyWentUp(c.key) && (m_held & bit)) {
            if (down) {
                m_releaseNext |= bit;
            } else {
                (handlers.*c.handler)(false);
                m_held &= ~bit;
            }
        }
    }
}

void DesktopControls::onDisable() {
    releaseAll();
    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(false);
    // Scenes without these controls (the menu, the engine demo) look with the mouse as before.
    if (auto* input = runtime().system<engine::Input>()) input->setMouseLook(true);
}

void DesktopControls::releaseAll() {
    // A key held while the controls go away or the game stops must not leave its request standing.
    if (CNcontrol* handlers = controls.get())
        for (std::size_t i = 0; i < kHeldControls.size(); ++i)
            if (m_held & (1u << i)) (handlers->*kHeldControls[i].handler)(false);
    m_held = 0;
    m_releaseNext = 0;
}

} // namespace game::weapon
