#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// Keeps its object on another object's position every frame (rotation is its own).
class targetTransform : public engine::Component {
public:
    static void describe(engine::TypeBuilder<targetTransform>& type);

    /// The transform followed.
    engine::Ref<engine::Transform> trans;

    void onFrame() override;
};

} // namespace game::mission
