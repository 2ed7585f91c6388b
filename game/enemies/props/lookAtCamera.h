#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::enemies::props {

/// Turns its object every frame so that its forward axis points at the player's camera, the
/// object at "Player/Gun/Main Camera" (a sign, a sprite that always faces the player).
class lookAtCamera : public engine::Component {
public:
    static void describe(engine::TypeBuilder<lookAtCamera>& type);

    void onFrame() override;

private:
    engine::Ref<engine::SceneObject> m_camera;
};

} // namespace game::enemies::props
