#include "game/GameComponents.h"

#include "engine/scene/Registry.h"
#include "game/ads/AdComponents.h"
#include "game/enemies/EnemyComponents.h"
#include "game/frontend/FrontendComponents.h"
#include "game/localisation/LocalisationComponents.h"
#include "game/mission/MissionComponents.h"
#include "game/weapon/WeaponComponents.h"

namespace game {

void registerComponents(engine::Registry& registry) {
    // Each game module adds its own registerComponents call here as it lands.
    mission::registerComponents(registry);
    enemies::registerComponents(registry);
    weapon::registerComponents(registry);
    ads::registerComponents(registry);
    frontend::registerComponents(registry);
    localisation::registerComponents(registry);
}

} // namespace game
