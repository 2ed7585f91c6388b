#include "game/mission/MissionComponents.h"

#include "engine/scene/Registry.h"
#include "game/mission/GameScript.h"

namespace game::mission {

void registerComponents(engine::Registry& registry) {
    registry.add<GameScript>("GameScript");
}

} // namespace game::mission
