#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The mission's screen: the HUD canvas named "Canvas". Its first four children are the
/// panels the rifle switches (always shown, unscoped, scoped, bullet time); then the briefing,
/// the hit glows, the briefing, the pause, complete and failed panels and the fade panel on top.
/// Buttons call the controller on the object with id "game".
Node missionCanvas();

/// The points pop-up and the new-best pop-up the score keeper copies.
Node pointsPopUpTemplate();
Node bestDistancePopUpTemplate();

} // namespace missiongen
