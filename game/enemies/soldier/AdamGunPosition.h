#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace engine {
class AnimationPlayer;
}

namespace game::enemies::soldier {

class Enemy;

/// The leader's separate rifle, on the leader's object beside its Enemy: shows the ready model
/// while he walks or fights and the rest model while he stands idle, and plays the ready model's
/// clip that fits what he is doing. It only reads the soldier's flags.
class AdamGunPosition : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AdamGunPosition>& type);

    /// The rifle held ready (walking and in combat).
    engine::Ref<engine::SceneObject> adamSniper;
    /// The soldier's behaviour on the same object, found at start.
    engine::Ref<Enemy> adam;
    /// Plays the ready model's clips: "walking", "downToAim", "shotingIdle", "shoting",
    /// "aimToDown".
    engine::Ref<engine::AnimationPlayer> adamSniperAnim;
    /// The rifle held at rest (idle on patrol).
    engine::Ref<engine::SceneObject> adamIdleSniper;

    void onFirstUpdate() override;
    void onFrame() override;
};

} // namespace game::enemies::soldier
