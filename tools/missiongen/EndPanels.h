#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The two end panels of the mission canvas. Each tells the mission's story (`MissionSummary`:
/// the points earned and the longest shot, then the time left or why it failed) over its
/// buttons, which call the controller on "game"; both put the bullet-time caption and the
/// briefing away while they show.
Node completePanel();
Node failedPanel();

} // namespace missiongen
