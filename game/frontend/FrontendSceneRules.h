#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneIndex;
} // namespace engine

namespace game::frontend {

/// What the panel control needs of its scene data: a mission controller on its own object (only
/// that controller asks it to switch panels), the failed, complete and pause panels, and three
/// in-game panels. One line per problem, as game::mission::checkMissionScene writes them.
void checkFrontendScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkFrontendScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

} // namespace game::frontend
