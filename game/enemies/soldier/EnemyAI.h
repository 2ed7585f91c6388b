#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
struct Collision;
} // namespace engine

namespace game::core {
class RifleFields;
}

namespace game::mission {
class GameScript;
}

namespace game::enemies::soldier {

class Enemy;

/// A soldier's alert sensor, on an object with its own collider (trigger, solid or both) near
/// the soldier: a player's bullet passing through or striking it engages the soldier however far
/// away the player is. Every frame after the mission is over it keeps its soldier out of combat
/// and puts the scope picture into the rifle's unscoped crosshair.
class EnemyAI : public engine::Component {
public:
    static void describe(engine::TypeBuilder<EnemyAI>& type);

    /// The soldier this sensor belongs to (it carries Enemy).
    engine::Ref<engine::SceneObject> player;
    /// The object "Game" with the mission controller, found at start.
    engine::Ref<engine::SceneObject> game;
    /// The object "M24_Gun" with the player's rifle, found at start.
    engine::Ref<engine::SceneObject> cross;

    /// The rifle's unscoped crosshair becomes its scope picture. Level data may call it.
    void CrosFalse();
    /// Puts the rifle's crosshair back into itself: it changes nothing.
    void CrosTrue();

    void onFirstUpdate() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollision(const engine::Collision& collision) override;

private:
    /// A bullet alerts a soldier that is not engaged yet.
    void alert(const engine::SceneObject& other);
    Enemy* soldier() const;
    core::RifleFields* rifle() const;

    // The controller and the rifle, taken from `game` and `cross` when they are found.
    engine::Ref<mission::GameScript> m_controller;
    engine::Ref<core::RifleFields> m_rifle;
};

} // namespace game::enemies::soldier
