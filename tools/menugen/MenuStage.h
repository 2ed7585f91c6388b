#pragma once

#include "tools/missiongen/SceneJson.h"

#include <vector>

/// The menu's 3D stage: the camera, the light and the sky, a floor, the turntable of the store,
/// the soldier's three spots and the soldier holding the five rifles.
namespace menugen {

using missiongen::Json;
using missiongen::Node;

/// Ids the menu's components refer to.
inline constexpr const char* kSoldier = "menuSoldier";
inline constexpr const char* kMainSpot = "mainSpot";
inline constexpr const char* kLevelSpot = "levelSpot";
inline constexpr const char* kStoreSpot = "storeSpot";
inline constexpr const char* kTurntable = "turntable";
/// "rifleBody0".."rifleBody4" and "rifleTop0".."rifleTop4": the two sets of rifle models.
std::string rifleBodyId(int index);
std::string rifleTopId(int index);

/// The camera, the sun and the sky.
std::vector<Node> stageLook();
/// The floor, the turntable and the three spots.
std::vector<Node> stageProps();
/// The soldier standing on the main spot, the rifle held low, every rifle model hidden.
Node menuSoldier();

} // namespace menugen
