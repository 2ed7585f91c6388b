#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/KeyBindings.h"

#include <optional>
#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class Label;
}
} // namespace engine

namespace game::frontend {

/// The settings screen's key page: one button per desktop action showing its key. A click on one
/// waits for the next key or mouse button and gives it to that action, unless it is fixed (the
/// arrows, M) or another action has it, which a notice then says; Escape stops the wait (while
/// choosing the pause key Escape is taken like any other). "Default keys" puts every action back.
/// Each change is stored and in use at once. The back key leaves the page for the settings
/// screen.
class KeyBindingsPanel : public engine::Component {
public:
    static void describe(engine::TypeBuilder<KeyBindingsPanel>& type);

    /// The page; hidden until opened.
    engine::Ref<engine::SceneObject> screen;
    /// Each action's key read-out, in core::Action order.
    std::vector<engine::Ref<engine::ui::Label>> keys;
    /// Shown over the page while a key is awaited, so the press that answers clicks nothing.
    engine::Ref<engine::SceneObject> waiting;
    /// What went wrong with the last key, or what is awaited.
    engine::Ref<engine::ui::Label> notice;
    /// Hidden while the page shows and shown again when it closes (the settings screen).
    engine::Ref<engine::SceneObject> under;

    /// "openKeys" and "closeKeys" to the buttons (the settings screen beside it has open and close).
    void open();
    void close();
    bool isOpen() const;
    /// Waits for the key of action `action` (its number in core::Action).
    void choose(int action);
    void restoreDefaultKeys();

    /// The action whose key is awaited, if any.
    std::optional<core::Action> awaited() const { return m_awaited; }

    void onFrame() override;

private:
    void take(engine::Key key);
    void stopWaiting();
    void showKeys();
    void say(const std::string& text);
    void holdBackKey();

    std::optional<core::Action> m_awaited;
};

} // namespace game::frontend
