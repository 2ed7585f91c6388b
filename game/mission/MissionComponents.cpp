#include "game/mission/MissionComponents.h"

#include "engine/scene/Registry.h"
#include "game/mission/GameScript.h"
#include "game/mission/ScoreManager.h"

namespace game::mission {

void registerComponents(engine::Registry& registry) {
    registry.add<GameScript>("GameScript");
    registry.add<ScoreManager>("ScoreManager");
}

} // namespace game::mission
