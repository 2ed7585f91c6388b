#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
class Scene;
class SceneIndex;
class SceneObject;
} // namespace engine

namespace game::mission {

/// What a built mission scene must hold for the controller to play every level: 36 level roots
/// under the controller's level parent, each with a "StartPoint" child; an object tagged
/// "Player"; an objective button with its label first and a third child. Each problem is one
/// line "object <path>: component <Type>: field <name>: <what is wrong>". Scenes without a
/// mission controller have nothing to check.
void checkMissionScene(const engine::Scene& scene, std::vector<std::string>& problems);
/// The same, asking an index of the scene made once for all the game's rules.
void checkMissionScene(const engine::SceneIndex& scene, std::vector<std::string>& problems);

/// "Root/Child/Leaf": the names from the object's root, as scene-file messages spell paths.
std::string objectPath(const engine::SceneObject& object);
/// "object <path>: component <Type>: ", the start of a problem line about `component`.
std::string componentPlace(const engine::Component& component);

} // namespace game::mission
