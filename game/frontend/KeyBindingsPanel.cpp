/*
 * Runs the key page as a small state machine: shut, open, or open and awaiting a key for the
 * action in m_awaited. choose starts the wait, onFrame looks for the answering press, and take
 * hands it to core::bindKey and ends the wait whatever the outcome. The labels are filled from the
 * stored bindings after each change, so the page keeps no copy of its own.
 */
#include "game/frontend/KeyBindingsPanel.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/ShownText.h"
#include "game/frontend/MenuScript.h"
#include "game/mission/GameScript.h"

namespace game::frontend {

void KeyBindingsPanel::describe(engine::TypeBuilder<KeyBindingsPanel>& type) {
    type.field("screen", &KeyBindingsPanel::screen)
        .field("keys", &KeyBindingsPanel::keys)
        .field("waiting", &KeyBindingsPanel::waiting)
        .field("notice", &KeyBindingsPanel::notice)
        .field("under", &KeyBindingsPanel::under)
        .operation("openKeys", &KeyBindingsPanel::open)
        .operation("closeKeys", &KeyBindingsPanel::close)
        .operation("choose", &KeyBindingsPanel::choose)
        .operation("restoreDefaultKeys", &KeyBindingsPanel::restoreDefaultKeys);
}

// The page object's own active flag is the open state, so there is no second flag to keep in step.
bool KeyBindingsPanel::isOpen() const {
    const engine::SceneObject* s = screen.get();
    return s && s->activeSelf();
}

void KeyBindingsPanel::open() {
    // Without settings showKeys would have no bindings to read, so the page stays shut.
    if (!runtime().hasSettings()) return;
    if (engine::SceneObject* u = under.get()) u->setActive(false);
    if (engine::SceneObject* s = screen.get()) s->setActive(true);
    stopWaiting();
    say("");
    showKeys();
    holdBackKey();
}

void KeyBindingsPanel::close() {
    // Closing a page that is already shut must not bring up `under`.
    if (!isOpen()) return;
    stopWaiting();
    if (engine::SceneObject* s = screen.get()) s->setActive(false);
    if (engine::SceneObject* u = under.get()) u->setActive(true);
    holdBackKey();
}

void KeyBindingsPanel::choose(int action) {
    // The number comes from a button's data, so it is checked before the cast to core::Action.
    if (!isOpen() || action < 0 || action >= static_cast<int>(core::kActionCount)) return;
    m_awaited = static_cast<core::Action>(action);
    if (engine::SceneObject* w = waiting.get()) w->setActive(true);
    say("");
}

void KeyBindingsPanel::restoreDefaultKeys() {
    if (!runtime().hasSettings()) return;
    stopWaiting();
    core::resetKeyBindings(settings());
    say("");
    showKeys();
}

// Asks the mission controller and the menu, whichever the scene has, to hold the back key until
// the next frame: at frame 500 it passes 501. The hold is renewed in each open frame and once more
// by close, so the press that shuts this page is not also meant for them.
void KeyBindingsPanel::holdBackKey() {
    const std::uint64_t until = time().frameCount() + 1;
    if (auto* game = scene().findComponent<mission::GameScript>()) game->holdBackKey(until);
    if (auto* menu = scene().findComponent<MenuScript>()) menu->holdBackKey(until);
}

void KeyBindingsPanel::onFrame() {
    if (!isOpen()) {
        // Covers a page hidden by something other than close: an old wait must not take a key when
        // the page shows again.
        m_awaited.reset();
        return;
    }
    holdBackKey();
    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    if (!m_awaited) {
        if (input->backPressed()) close();
        return;
    }
    // Escape stops the wait, but is a key like any other for the pause.
    if (input->keyWentDown(engine::Key::Escape) && *m_awaited != core::Action::Pause) {
        stopWaiting();
        say("");
        return;
    }
    // The scan starts at 1, so key number 0 is never bound. The first key found in number order
    // wins when several go down in one frame.
    for (std::size_t k = 1; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (input->keyWentDown(key)) {
            take(key);
            return;
        }
    }
}

// Needs m_awaited to be set; onFrame calls it only during a wait. A refused key ends the wait too,
// and its notice stays until another action is chosen, the defaults are restored or the page is
// opened again.
void KeyBindingsPanel::take(engine::Key key) {
    const core::Action action = *m_awaited;
    std::optional<core::Action> holder;
    switch (core::bindKey(settings(), action, key, &holder)) {
        case core::BindRefusal::None:
            say("");
            break;
        case core::BindRefusal::Reserved:
            say(core::shownText("{} 不能更改", core::keyCaption(key)));
            break;
        case core::BindRefusal::Taken:
            say(core::shownText("{} 已用于", core::keyCaption(key)) + core::shownText(core::info(*holder).caption));
            break;
    }
    stopWaiting();
    showKeys();
}

void KeyBindingsPanel::stopWaiting() {
    m_awaited.reset();
    if (engine::SceneObject* w = waiting.get()) w->setActive(false);
}

void KeyBindingsPanel::say(const std::string& text) {
    if (engine::ui::Label* label = notice.get()) label->text = text;
}

void KeyBindingsPanel::showKeys() {
    const core::KeyBindings bindings = core::readKeyBindings(settings());
    for (std::size_t i = 0; i < keys.size() && i < core::kActionCount; ++i)
        if (engine::ui::Label* label = keys[i].get()) label->text = core::keyCaption(bindings.keys[i]);
}

} // namespace game::frontend
