#pragma once

#include "tools/missiongen/SceneJson.h"

namespace adscenegen {

/// The advert test scene (build index 2): the ad manager and the notice canvas as the mission
/// scene has them, a `Demo` panel with a button for every request of the ad manager, and a
/// native advert panel that the "native picture" button switches on.
missiongen::Json adTestScene();

} // namespace adscenegen
