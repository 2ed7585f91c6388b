#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneIndex;
} // namespace engine

namespace game::enemies {

/// What the soldiers need of their scene data and nothing checks while playing: a dead-body list
/// long enough for every death variant the hit zones pass (0, 1 and 2), so that every killing
/// hit hides the soldier once; at least one waypoint for every placed soldier (templates get
/// theirs from the spawner); the controller, damage, ejection point and pose clips a soldier
/// moves, bleeds, fires and poses with; alert sensors that point at a soldier, with the player's
/// rifle "M24_Gun" in the scene; the leader rifle's models and clips; soldier spawners with templates that carry an
/// Enemy, a box that is not flat and ground below them; blasts with a radius and damage bounds that make sense.
/// Templates are checked too, since spawners copy them. One line per problem, as game::mission::checkMissionScene
/// writes them.
void checkEnemyScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkEnemyScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

} // namespace game::enemies
