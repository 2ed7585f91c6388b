#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::mission {

/// A loading notice that hides its own object 2 seconds of game time after it first updates.
class loadingEnable : public engine::Component {
public:
    static void describe(engine::TypeBuilder<loadingEnable>& type);

    static constexpr float kShownFor = 2.0f;

    /// Hides this object.
    void dispear();

    void onFirstUpdate() override;
};

} // namespace game::mission
