#include "game/GameComponents.h"

#include "engine/scene/Registry.h"

namespace game {

void registerComponents(engine::Registry& registry) {
    // Each game module adds its own registerComponents call here as it lands.
    (void)registry;
}

} // namespace game
