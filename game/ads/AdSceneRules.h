#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneIndex;
} // namespace engine

namespace game::ads {

/// What the advertising layer needs of a built scene: an ad manager on a root object named
/// "ADManager" (the host's messages are addressed to that name, and only roots survive scene
/// loads) with "Canvas_AD", its "Image" and "ADTest", and the seven children of "ADTest"; at
/// most one ad manager; a notice panel with a text widget for every myadmanager; and an ad
/// manager in every scene holding an advert component that works through it, since a game
/// started in that scene has no other. One line per problem, as game::mission::checkMissionScene
/// writes them.
void checkAdScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkAdScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

} // namespace game::ads
