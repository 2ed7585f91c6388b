#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace game::localisation {

/// Shows its object to Chinese players only, on start. The first one started for a Chinese
/// player in the run also reveals `loading` (the domestic loading notice); later ones leave it.
class guoneishow : public engine::Component {
public:
    static void describe(engine::TypeBuilder<guoneishow>& type);

    engine::Ref<engine::SceneObject> loading;
    /// Set once `loading` has been revealed in this run.
    static inline bool hasshow = false;

    void onFirstUpdate() override;
};

} // namespace game::localisation
