#pragma once

#include "tools/missiongen/SceneJson.h"
#include "tools/missiongen/ShotContent.h"

#include <string>
#include <vector>

/// The enemy soldiers: a figure with head and body hit zones, its character controller and
/// detection volume, its alert sensor, rifle muzzle and case ejection, the pose clips, and the
/// leader's two rifles. Placed soldiers patrol waypoints of their own; templates (one per
/// difficulty and the leader "Adam") are for the spawners and get their waypoints from them.
namespace missiongen {

/// What a soldier is and where it stands.
struct SoldierPost {
    std::string id;   ///< unique in the scene; names it for references
    std::string name; ///< its object name ("Adam(Clone)" for the leader)
    float x = 0, z = 0, yaw = 0;
    int difficulty = 1; ///< 1 to 4
    bool leader = false;
    /// Ids of the waypoint nodes it patrols.
    std::vector<std::string> waypoints;
    /// Carries the pose tracks itself (the templates do); the others borrow the templates'
    /// tracks, which keeps one copy of them in the scene file instead of one per soldier.
    bool ownPoses = false;
};

/// Radius of a soldier's detection volume, metres: the player closer than this is engaged.
float detectionRadius(int difficulty);
/// A soldier's alert sensor radius, metres: a bullet passing this close alerts him.
inline constexpr float kAlertRadius = 4.0f;

Node soldier(const SoldierPost& post);

/// "Soldier1" to "Soldier4" (one per difficulty) and the leader "Adam", waypoints left to the
/// spawner that copies them.
std::vector<Node> soldierTemplates();

/// A dead soldier's figure under `root`: the parts of a standing soldier, by the same names,
/// laid on his back with his arms flung out and his rifle beside him.
void lyingFigure(Node& root);

} // namespace missiongen
