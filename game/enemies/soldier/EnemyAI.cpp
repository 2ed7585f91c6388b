#include "game/enemies/soldier/EnemyAI.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/RifleFields.h"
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

// TODO(helper): the behaviour.
void EnemyAI::CrosFalse() {}
void EnemyAI::CrosTrue() {}
void EnemyAI::onFirstUpdate() {}
void EnemyAI::onFrame() {}
void EnemyAI::onTriggerEnter(engine::Collider&) {}
void EnemyAI::onCollision(const engine::Collision&) {}
void EnemyAI::alert(const engine::SceneObject&) {}
Enemy* EnemyAI::soldier() const { return nullptr; }
core::RifleFields* EnemyAI::rifle() const { return nullptr; }

} // namespace game::enemies::soldier
