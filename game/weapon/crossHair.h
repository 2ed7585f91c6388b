#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Lookup.h"
#include "game/core/SceneNames.h"

#include <memory>

namespace game::weapon {

/// A marker over the screen point where the main camera sees this object, drawn in the GUI
/// pass (a target indicator).
class crossHair : public engine::Component {
public:
    // The picture field shares the class's name (scenes know it by that name), so inside the
    // class the type is spelled in its elaborated form.
    static void describe(engine::TypeBuilder<class crossHair>& type);

    /// Side of the marker, pixels.
    static constexpr float kSize = 64.0f;

    /// The marker picture.
    std::shared_ptr<engine::Texture> crossHair;

    void onGui() override;

private:
    engine::NamedObject m_camera{core::kMainCamera};
};

} // namespace game::weapon
