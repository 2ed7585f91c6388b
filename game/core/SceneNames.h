#pragma once

#include <cstdint>
#include <string_view>

/// Names, tags, layers and messages that several parts of the game agree on. Scene files use the
/// same strings, so they never change.
namespace game::core {

// Scene objects found by name.
inline constexpr std::string_view kGameObject = "Game";
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kActionCamera = "AS_ActionCamera";
inline constexpr std::string_view kAdManagerObject = "ADManager";
inline constexpr std::string_view kPlayerRifle = "M24_Gun";
inline constexpr std::string_view kStartPoint = "StartPoint";
inline constexpr std::string_view kLeaderSoldier = "Adam(Clone)";

// Tags.
inline constexpr std::string_view kTagPlayer = "Player";
/// Treated like the player by triggers and pickups.
inline constexpr std::string_view kTagSoldierWalk = "Soldier_walk";
inline constexpr std::string_view kTagBullet = "Bullet";
/// Colliders that stop bullets.
inline constexpr std::string_view kTagScene = "scene";
inline constexpr std::string_view kTagBarrel = "barrel";
inline constexpr std::string_view kTagEnemy = "Enemy";

// Scene build indices.
inline constexpr int kMenuScene = 0;
inline constexpr int kMissionScene = 1;
inline constexpr int kAdvertTestScene = 2;

// Collision layers.
/// Bullet hit rays see every layer except 2, 4, 26, 27 and 29.
inline constexpr std::uint32_t kBulletRayMask = 0xD3FFFFEBu;
/// The layer the bullet-time camera's rays ignore.
inline constexpr int kActionCameraIgnoredLayer = 11;

// Messages.
/// One float argument, always a whole number of hit points; sent to the hit object and its
/// parents, no receiver required.
inline constexpr std::string_view kApplyDamage = "ApplyDamage";

/// The death variant passed with a fatal hit.
enum class DeathVariant { Ordinary = 0, Critical = 1, OrdinaryAlternate = 2 };

} // namespace game::core
