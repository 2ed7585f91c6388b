#pragma once

#include "tools/missiongen/SceneJson.h"

namespace menugen {

/// The menu scene (build index 0): the stage with the soldier, the menu object carrying the
/// main menu, the level selection and the store, the canvas with the four state panels, the ad
/// helper's notice canvas and the ad manager's root (the same as the mission scene's, so the
/// game started in either scene runs the same ad manager).
missiongen::Json menuScene();

} // namespace menugen
