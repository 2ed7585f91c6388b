#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

/// Every rule the game's modules set for a built scene (the scene file's own format is checked
/// when it is read); empty when the scene is sound.
std::vector<std::string> checkSceneRules(const engine::Scene& scene);

/// The game's own check of the scene it is about to play: each broken rule is logged as an
/// error line starting with `file`, so that a mission that could never end (no start point, no
/// game script, no player) stops at load instead of playing until the clock or the frame limit
/// runs out. The number of problems; 0 when the scene may be played.
int reportSceneRules(const engine::Scene& scene, std::string_view file);

} // namespace app
