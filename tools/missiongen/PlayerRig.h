#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// Collision layer of the rifle models: only the rifle camera draws it.
inline constexpr int kRifleLayer = 9;

/// The player root (tag "Player"): the character controller and mover, the look and input
/// controllers, the weapon holder, health and the desktop controls; under it the head the look
/// turns, "Main Camera", the rifle camera and the rifle "M24_Gun" with its five models.
/// References the HUD by id ("canvas", "zoomSlider", "cnControl").
Node playerRig();

/// The spent case the rifle ejects.
Node shellTemplate();

} // namespace missiongen
