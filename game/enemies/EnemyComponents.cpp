#include "game/enemies/EnemyComponents.h"

#include "engine/scene/Registry.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/soldier/AdamGunPosition.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemyAI.h"
#include "game/enemies/soldier/EnemySpawner.h"

namespace game::enemies {

void registerComponents(engine::Registry& registry) {
    // Two classes share the name DamageManager; scene files tell them apart by their folder.
    registry.add<soldier::DamageManager>("soldier.DamageManager");
    registry.add<props::DamageManager>("props.DamageManager");
    registry.add<soldier::Enemy>("Enemy");
    registry.add<soldier::EnemyAI>("EnemyAI");
    registry.add<soldier::AdamGunPosition>("AdamGunPosition");
    registry.add<soldier::EnemySpawner>("EnemySpawner");
    registry.add<props::Explosion>("Explosion");
}

} // namespace game::enemies
