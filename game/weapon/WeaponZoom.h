#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lookup.h"
#include "game/core/SceneNames.h"

#include <memory>
#include <vector>

namespace game::weapon {

/// The scope picture: while the watched camera's view is narrow enough to count as zoomed, the
/// models under this object are hidden and the scope overlay covers the screen; otherwise the
/// models show and a plain crosshair sits in the middle of the screen. Nothing is drawn while
/// the mission is paused or over: the pause and end panels lie under the GUI pass, and the
/// scope's cross-hairs would run across their buttons.
class WeaponZoom : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WeaponZoom>& type);

    /// Side of the scope overlay as a multiple of the screen height.
    static constexpr float kOverlayScale = 1.8f;
    /// Opacity of the crosshair.
    static constexpr float kCrosshairAlpha = 0.8f;

    /// Drawn at its own pixel size while not zoomed.
    std::shared_ptr<engine::Texture> CrosshairImg;
    /// The scope overlay drawn while zoomed.
    std::shared_ptr<engine::Texture> CrosshairZoom;
    /// The camera whose field of view is watched; the object "FPSCamera" when unset.
    engine::Ref<engine::Camera> FPSCamera;
    /// Zoomed at or below this field of view, degrees.
    float ThresholdFOV = 45.0f;
    /// Zoomed in the last frame.
    bool IsZoom = false;
    /// The objects of the model renderers under this object, hidden while zoomed.
    std::vector<engine::Ref<engine::SceneObject>> objectTemp;
    /// `objectTemp` has been rebuilt by the first hide or show.
    bool saved = false;

    void onFirstUpdate() override;
    void onFrame() override;
    void onGui() override;

private:
    void collectModels();
    /// The mission controller's pause, which an end also sets.
    bool behindPanel();

    engine::NamedObject m_game{core::kGameObject};
};

} // namespace game::weapon
