#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::weapon {

/// The phone's on-screen sticks and round buttons, hidden while the player uses the mouse and
/// keys (they only stand in the way of the view then) and back at the first touch of the screen.
/// Nothing hides before the first key or mouse use, so a phone never loses them.
class TouchControls : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TouchControls>& type);

    /// The controls that hide.
    std::vector<engine::Ref<engine::SceneObject>> controls;
    /// Shown now (the controls' own state, which the panels they sit on do not change).
    bool shown = true;

    void onFrame() override;

private:
    void show(bool on);
};

} // namespace game::weapon
