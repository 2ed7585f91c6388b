#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game::frontend {

/// What the panel control needs of its scene data: a mission controller on its own object (only
/// that controller asks it to switch panels), the failed, complete and pause panels, and three
/// in-game panels. One line per problem, as game::mission::checkMissionScene writes them.
void checkFrontendScene(const engine::Scene& scene, std::vector<std::string>& problems);

} // namespace game::frontend
