#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::mission {

/// A floating kill notice: plays its object's default animation and removes the object after
/// `lifeTime` seconds of game time.
class killEnemyTextScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<killEnemyTextScript>& type);

    /// Seconds of game time until the notice removes itself.
    float lifeTime = 3.0f;

    void onFirstUpdate() override;
};

} // namespace game::mission
