#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneIndex;
} // namespace engine

namespace game::weapon {

/// What the rifle needs of its scene and nothing checks while playing: a HUD canvas with at
/// least the four panels it switches, and the mission controller on the object "Game". One line
/// per problem, as game::mission::checkMissionScene writes them.
void checkWeaponScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkWeaponScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

} // namespace game::weapon
