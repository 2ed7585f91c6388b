#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The red glows along the four screen edges that a hit lights on the side it came from, and
/// the source the hit sound plays on: a child of the mission canvas under the panels.
Node hitFlashPanel();

/// The player's `HitFeedback` fields: those glows, his view and the hit sound.
Json hitFeedbackFields();

} // namespace missiongen
