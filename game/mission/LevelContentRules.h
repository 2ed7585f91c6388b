#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SceneTree;
class Transform;
} // namespace engine

namespace game::mission {

/// Whether each level can be won with what its root holds, by the level's mission kind:
/// distance missions need a soldier farther from the "StartPoint" over the ground than the
/// distance to beat,
/// leader missions exactly one leader "Adam(Clone)" and at least one guard, squad missions at
/// least the objective's number of soldiers, tanker missions at least the objective's number of
/// explosive tankers (a "Hit_Normal" whose wreck `bombAfter` is set). Soldiers are the objects
/// under the root carrying the component registered as "Enemy"; the soldiers' and the props'
/// modules are seen only through their registered names, so this module needs neither. A level
/// root without a "StartPoint" is reported by checkMissionScene, and its distances are not
/// checked here. One line per problem, "object <path>: level <n> (<kind>): <what is wrong>".
/// Called by the scene checker; `levels` is the mission controller's `levelTransform` and `scene`
/// the index of the placed objects, which answers for every level at once.
void checkLevelContent(const engine::SceneTree& scene, const engine::Transform& levels,
                       std::vector<std::string>& problems);

/// The same for one level root, `level` being its 1-based number.
void checkLevelRoot(const engine::SceneObject& root, int level, std::vector<std::string>& problems);

} // namespace game::mission
