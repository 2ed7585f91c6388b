#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game::weapon {

/// What the rifle needs of its scene and nothing checks while playing: a HUD canvas with at
/// least the four panels it switches, and the mission controller on the object "Game". One line
/// per problem, as game::mission::checkMissionScene writes them.
void checkWeaponScene(const engine::Scene& scene, std::vector<std::string>& problems);

} // namespace game::weapon
