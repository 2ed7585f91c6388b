#include "game/weapon/DesktopControls.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ComfortSettings.h"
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
    if (m_keysRevision != core::comfortRevision()) {
        m_keysRevision = core::comfortRevision();
        // A key moved while held lets its old request go, as the pause before it did.
        releaseAll();
        if (runtime().hasSettings()) m_keys = core::readKeyBindings(settings());
    }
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
        if (input->keyWentDown(m_keys.key(core::Action::ZoomIn)) || input->keyWentDown(kPadZoomIn)) steps += 1.0f;
        if (input->keyWentDown(m_keys.key(core::Action::ZoomOut)) || input->keyWentDown(kPadZoomOut)) steps -= 1.0f;
        // A smaller field of view is a stronger zoom; the slider clamps to the rifle's range.
        if (steps != 0.0f) slider->setValue(slider->value() - steps * zoomStep);
    }

    if (game && input->keyWentDown(kSound)) game->gameSound();

    // A free pointer points at the panels; only a locked one looks around.
    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(lockCursor && play);
    input->setMouseLook(play);
    // While playing the pad's B holds the breath; on the panels it is back, as in the menus.
    input->setPadBackOnB(!play);
    // The pad walks and aims while playing; on the panels it moves among their buttons.
    if (auto* ui = engine::ui::UiSystem::find(runtime())) ui->setPadNavigation(!play);
    input->setPadStartBack(true);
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
        const bool down = takePresses && wentDown(input, c);
        if (down) {
            (handlers.*c.handler)(true);
            m_held |= bit;
        }
        if (wentUp(input, c) && (m_held & bit)) {
            if (down) {
                m_releaseNext |= bit;
            } else {
                (handlers.*c.handler)(false);
                m_held &= ~bit;
            }
        }
    }
}

bool DesktopControls::wentDown(const engine::Input& input, const HeldControl& c) const {
    const engine::Key key = m_keys.key(c.action);
    // The other of the two still held: the control is held already.
    return (input.keyWentDown(key) && !input.keyHeld(c.pad)) || (input.keyWentDown(c.pad) && !input.keyHeld(key));
}

bool DesktopControls::wentUp(const engine::Input& input, const HeldControl& c) const {
    const engine::Key key = m_keys.key(c.action);
    return (input.keyWentUp(key) && !input.keyHeld(c.pad)) || (input.keyWentUp(c.pad) && !input.keyHeld(key));
}

void DesktopControls::onDisable() {
    releaseAll();
    if (auto* screen = runtime().system<engine::platform::Screen>()) screen->setCursorLocked(false);
    // Scenes without these controls (the menu, the engine demo) look with the mouse as before,
    // and the pad's B is back there.
    if (auto* input = runtime().system<engine::Input>()) {
        input->setMouseLook(true);
        input->setPadBackOnB(true);
        input->setPadStartBack(false);
    }
    if (auto* ui = engine::ui::UiSystem::find(runtime())) ui->setPadNavigation(true);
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
