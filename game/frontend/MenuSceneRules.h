#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneIndex;
} // namespace engine

namespace game::frontend {

/// What the menu's three components need of their scene data: the four state panels, the
/// points read-out inside a box of its own (hidden while loading), the soldier with his three
/// spots and five rifle models in each of its two sets, the loading bar with room to fill; the
/// store's labels, price label, select button, turntable and five prices none negative; four
/// pages of nine level buttons, each with a picture, a click and a caption first, and the two
/// button pictures; and an ad helper for the notices. One line per problem, as
/// game::mission::checkMissionScene writes them.
void checkMenuScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkMenuScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

} // namespace game::frontend
