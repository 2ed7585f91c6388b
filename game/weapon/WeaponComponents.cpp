#include "game/weapon/WeaponComponents.h"

#include "engine/scene/Registry.h"

namespace game::weapon {

void registerComponents(engine::Registry& registry) {
    (void)registry;
}

} // namespace game::weapon
