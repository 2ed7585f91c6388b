#pragma once

#include "tools/missiongen/SceneJson.h"

#include <string>
#include <vector>

/// What a shot meets: the bullet, its impact effects and marks, the dead bodies, fuel tankers that
/// blow up into wrecks, crates that break, and the physics layers that keep the bullet's own body
/// out of everything its rays handle.
namespace missiongen {

/// Collision layers of the mission scene (see docs/shots.md). Level geometry stays on layer 0.
inline constexpr int kEffectLayer = 2;   ///< no query sees it
inline constexpr int kPlayerLayer = 8;
inline constexpr int kSoldierLayer = 10;
/// A soldier's root, with his controller and detection volume: no ray sees it, so shots and
/// look-aheads meet his hit zones (on kSoldierLayer) and never the capsule he moves with.
/// His detection volume reports the player's layer only (its triggerLayers).
inline constexpr int kSoldierRootLayer = kEffectLayer;
inline constexpr int kBulletLayer = 12;
inline constexpr int kPropLayer = 13;
inline constexpr int kSensorLayer = 14; ///< soldiers' alert sensors: only the bullet touches it

/// The object holding the scene's physics set-up: the bullet's body touches only sensors.
Node physicsSetup();

/// Templates: "Bullet", the effects ("BulletImpact", "BloodSplash", "BloodFlow", "BulletHole",
/// "Explosion", "Splinters"), "DeadBody", "HpPacket", "Tanker", "TankerWreck", "Crate".
std::vector<Node> shotTemplates();

/// A fuel tanker at (x, z); shooting it blows it up.
Node tanker(const std::string& id, float x, float z, float yaw);
/// A crate that breaks after a few hits.
Node crate(const std::string& id, float x, float z, float yaw);

} // namespace missiongen
