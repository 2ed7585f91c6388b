#pragma once

#include "engine/core/Vec.h"
#include "tools/missiongen/SceneJson.h"

/// The soldier figure's proportions and the key frames that pose it from its clips. The figure
/// stands on its root's origin facing +Z; limbs hang from pivots (hips, shoulders) so a turn
/// of the pivot swings the whole limb, and the rifle's pivot is its grip, with the barrel
/// along +Z. Clip tracks are written for the engine's PoseAnimator ("clips" field).
namespace missiongen::figure {

inline constexpr float kHipHeight = 0.92f;
inline constexpr float kHipSide = 0.11f;
inline constexpr float kLegLength = 0.8f;
inline constexpr float kShoulderHeight = 1.47f;
inline constexpr float kShoulderSide = 0.27f;
inline constexpr float kArmLength = 0.58f;
inline constexpr float kTorsoHeight = 1.21f;
/// From the grip along the barrel to where the other hand holds the rifle, metres.
inline constexpr float kForeEnd = 0.22f;

/// Where the rifle's grip is and how it is turned (Euler degrees), in the soldier's frame.
struct RiflePlace {
    engine::Vec3 position;
    engine::Vec3 rotation;
};

/// Held low across the body, muzzle down and to his left: standing, walking, running.
RiflePlace lowReady();
/// Butt at the shoulder, barrel level and straight ahead.
RiflePlace shoulderAim();
/// The arm's turn (Euler degrees) that points it from its shoulder at its hold on the rifle:
/// the right hand at the grip, the left at the fore-end.
engine::Vec3 armToward(bool left, const RiflePlace& rifle);

} // namespace missiongen::figure

namespace missiongen {

/// The PoseAnimator clips of a soldier: "Run", "Idle", "GunOn", "AimStraight", "FireGun",
/// "GunOff". With `ownRifle` they pose the child "Rifle" too; without (the leader, whose ready
/// rifle has its own clips) only the body, and standing idle his arms hang, the rifle slung.
Json soldierPoseClips(bool ownRifle);

/// The PoseAnimator clips of the leader's ready rifle, posing its own object: "walking",
/// "downToAim", "shotingIdle", "shoting", "aimToDown".
Json leaderRiflePoseClips();

} // namespace missiongen
