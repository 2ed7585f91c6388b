#pragma once

#include "tools/missiongen/SceneJson.h"

namespace missiongen {

/// The ad manager's root "ADManager": the manager and its "Canvas_AD" with the start logo
/// "Image" and the placeholders under "ADTest". The same settings as the menu's, so the game
/// started in either scene runs the same ad manager.
Node adManagerObject();

/// "AdNoticeCanvas": myadmanager and its notice panel, drawn over the HUD.
Node adNoticeCanvas();

/// Adds the advertising content to the mission scene: the two roots above, and on the complete
/// and failed panels a counted interstitial trigger (asked at once when a panel opens, from the
/// ad manager's startAdtime-th opening on; an engine delay would stall in the end-of-mission
/// slow motion).
void addAdvertContent(Json& scene);

} // namespace missiongen
