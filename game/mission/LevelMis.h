#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// Swaps the rifle's unscoped crosshair with the state of one scene object: while that object
/// is active in the scene the rifle draws its zoom crosshair, otherwise its alternative one.
class LevelMis : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LevelMis>& type);

    /// The object whose active state is watched.
    engine::Ref<engine::SceneObject> game;
    /// The object carrying the rifle.
    engine::Ref<engine::SceneObject> cross;

    void onFrame() override;
};

} // namespace game::mission
