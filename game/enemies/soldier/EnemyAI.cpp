#include "game/enemies/soldier/EnemyAI.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/RifleFields.h"
#include "game/core/SceneNames.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/GameScript.h"

namespace game::enemies::soldier {

void EnemyAI::describe(engine::TypeBuilder<EnemyAI>& type) {
    type.field("player", &EnemyAI::player)
        .field("game", &EnemyAI::game)
        .field("cross", &EnemyAI::cross)
        .operation("CrosFalse", &EnemyAI::CrosFalse)
        .operation("CrosTrue", &EnemyAI::CrosTrue);
}

void EnemyAI::CrosFalse() {
    if (core::RifleFields* gun = rifle()) gun->CrosshairImg = gun->CrosshairZoom;
}

// The crosshair goes back into itself. Nothing remembers the picture CrosFalse replaced, so
// there is nothing to restore and the rifle is left as it is; nothing in the game calls this.
void EnemyAI::CrosTrue() {}

void EnemyAI::onFirstUpdate() {
    // Up to ninety sensors share one scene: they look the controller and the rifle up once,
    // here, and keep them; a missing one is the scene checker's to report, not theirs.
    game = scene().findByName(core::kGameObject);
    cross = scene().findByName(core::kPlayerRifle);
    m_controller = game ? game->getComponent<mission::GameScript>() : nullptr;
    m_rifle = cross ? cross->getComponent<core::RifleFields>() : nullptr;
}

void EnemyAI::onFrame() {
    const mission::GameScript* controller = m_controller.get();
    if (!controller) return;
    const bool over =
        controller->playerHP <= 0.0f || controller->isOutOfTime || controller->isGameFinish || controller->isGameFailed;
    if (!over) return;
    // Every frame while the mission is over: a detection volume may engage the soldier again
    // between two frames, but he never gets to raise his rifle.
    if (Enemy* enemy = soldier()) {
        enemy->isStay = false;
        enemy->isGunOn = false;
    }
    CrosFalse();
}

void EnemyAI::onTriggerEnter(engine::Collider& other) { alert(other.object()); }

void EnemyAI::onCollision(const engine::Collision& collision) {
    if (collision.collider)
        alert(collision.collider->object());
    else if (collision.transform)
        alert(collision.transform->object());
}

void EnemyAI::alert(const engine::SceneObject& other) {
    if (!other.compareTag(core::kTagBullet)) return;
    Enemy* enemy = soldier();
    // An engaged soldier is already raising or shooting: a near miss must not restart that.
    if (!enemy || enemy->isStay) return;
    enemy->isStay = true;
    enemy->isGunOn = true;
}

Enemy* EnemyAI::soldier() const {
    const engine::SceneObject* watched = player.get();
    return watched ? watched->getComponent<Enemy>() : nullptr;
}

core::RifleFields* EnemyAI::rifle() const {
    if (core::RifleFields* kept = m_rifle.get()) return kept;
    // Before the first update (level data calling CrosFalse) nothing is kept yet.
    const engine::SceneObject* gun = cross.get();
    return gun ? gun->getComponent<core::RifleFields>() : nullptr;
}

} // namespace game::enemies::soldier
