#include "game/enemies/soldier/AdamGunPosition.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/soldier/Enemy.h"

namespace game::enemies::soldier {

void AdamGunPosition::describe(engine::TypeBuilder<AdamGunPosition>& type) {
    type.field("adamSniper", &AdamGunPosition::adamSniper)
        .field("adam", &AdamGunPosition::adam)
        .field("adamSniperAnim", &AdamGunPosition::adamSniperAnim)
        .field("adamIdleSniper", &AdamGunPosition::adamIdleSniper);
}

// TODO(helper): the behaviour.
void AdamGunPosition::onFirstUpdate() {}
void AdamGunPosition::onFrame() {}

} // namespace game::enemies::soldier
