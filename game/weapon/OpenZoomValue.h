#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::weapon {

/// Puts the scope's zoom slider at its starting magnification once per scene load, so the
/// rifle's scoped view and the slider agree from the first time the scope opens.
class OpenZoomValue : public engine::Component {
public:
    static void describe(engine::TypeBuilder<OpenZoomValue>& type);

    /// The starting field of view, degrees ("5x").
    static constexpr float kStartDegrees = 28.5f;

    /// The object carrying the zoom slider.
    engine::Ref<engine::SceneObject> zoomClose;

    void onFirstUpdate() override;
};

} // namespace game::weapon
