#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// A trigger volume that moves the player, or a walking soldier, to the roof or down to the
/// ground behind a black screen that then fades away. Other colliders pass through unheeded.
class GateScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GateScript>& type);

    /// This gate sends to `roof`; otherwise to `down`.
    bool isRoof = false;
    engine::Ref<engine::Transform> roof;
    engine::Ref<engine::Transform> down;

    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game::mission
