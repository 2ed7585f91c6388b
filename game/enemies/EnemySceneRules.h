#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game::enemies {

/// What the soldiers need of their scene data and nothing checks while playing: a dead-body list
/// long enough for every death variant the hit zones pass (0, 1 and 2), so that every killing
/// hit hides the soldier once. Templates are checked too, since spawners copy them. One line per
/// problem, as game::mission::checkMissionScene writes them.
void checkEnemyScene(const engine::Scene& scene, std::vector<std::string>& problems);

} // namespace game::enemies
