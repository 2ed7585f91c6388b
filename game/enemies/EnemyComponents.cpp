/*
 * Ties the enemy and prop component classes to the names that scene files use for them. One call
 * fills the registry it is given and keeps no state of its own. Each name is the class name, with
 * a folder prefix where the soldier and props folders both have a class of that name.
 */
#include "game/enemies/EnemyComponents.h"

#include "engine/scene/Registry.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/props/Carmover.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/props/ExplosionObject.h"
#include "game/enemies/props/GunShooter.h"
#include "game/enemies/props/Launcher.h"
#include "game/enemies/props/MoverBullet.h"
#include "game/enemies/props/RandomSound.h"
#include "game/enemies/props/Spawner.h"
#include "game/enemies/props/lookAtCamera.h"
#include "game/enemies/soldier/AdamGunPosition.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemyAI.h"
#include "game/enemies/soldier/EnemySpawner.h"
#include "game/enemies/soldier/Spawner.h"

namespace game::enemies {

// Scene files refer to these strings, so a class renamed in code must keep its registered name. A
// new component needs its own line here, and a prefix if its class name is already taken.
void registerComponents(engine::Registry& registry) {
    // Two classes share the name DamageManager; scene files tell them apart by their folder.
    registry.add<soldier::DamageManager>("soldier.DamageManager");
    registry.add<props::DamageManager>("props.DamageManager");
    registry.add<soldier::Enemy>("Enemy");
    registry.add<soldier::EnemyAI>("EnemyAI");
    registry.add<soldier::AdamGunPosition>("AdamGunPosition");
    registry.add<soldier::EnemySpawner>("EnemySpawner");
    registry.add<props::Explosion>("Explosion");
    // Two classes share the name Spawner as well: the terrain one and the scaled one.
    registry.add<soldier::Spawner>("soldier.Spawner");
    registry.add<props::Spawner>("props.Spawner");
    registry.add<props::ExplosionObject>("ExplosionObject");
    registry.add<props::MoverBullet>("MoverBullet");
    registry.add<props::GunShooter>("GunShooter");
    registry.add<props::Launcher>("Launcher");
    registry.add<props::Carmover>("Carmover");
    // The lower-case initial follows the class's own spelling.
    registry.add<props::lookAtCamera>("lookAtCamera");
    registry.add<props::RandomSound>("RandomSound");
}

} // namespace game::enemies
