#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

/// Every rule the game's modules set for a built scene (the scene file's own format is checked
/// when it is read); empty when the scene is sound.
std::vector<std::string> checkSceneRules(const engine::Scene& scene);

} // namespace app
