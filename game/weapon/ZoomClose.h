#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace game::weapon {

/// Sits on the scope's zoom slider, whose value is the scoped field of view in degrees: shows
/// the magnification it stands for, and closes the scope when the slider is dragged to its wide
/// end, springing the slider back to the widest scoped view.
class ZoomClose : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ZoomClose>& type);

    /// Above this slider value the scope closes, degrees.
    static constexpr float kCloseAbove = 39.7f;
    /// Where the slider springs back to after closing, degrees.
    static constexpr float kSpringBack = 38.8f;

    /// The scope panel, hidden when the slider closes the scope.
    engine::Ref<engine::SceneObject> zooom;
    /// The normal HUD panel, shown when the slider closes the scope.
    engine::Ref<engine::SceneObject> fpsmain;
    /// The player root; its weapon holder gives the rifle in hand.
    engine::Ref<engine::SceneObject> _player_fps;
    /// Shows the magnification ("5x").
    engine::Ref<engine::ui::Label> zoomX;

    void onFrame() override;
};

} // namespace game::weapon
