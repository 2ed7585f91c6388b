#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::enemies::props {

/// The trigger of a launcher: while the primary pointer button (a touch on the phone) is held
/// down, it asks the object in `Guns` to "Shoot" every frame; the launcher keeps its own rate of
/// fire. A press and a release in the same frame leave it shooting.
class GunShooter : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GunShooter>& type);

    /// The object carrying the launcher.
    engine::Ref<engine::SceneObject> Guns;
    bool Shooting = false;
    /// Carried by the level data; not used.
    int CoolDown = 0;

    void onFrame() override;
};

} // namespace game::enemies::props
