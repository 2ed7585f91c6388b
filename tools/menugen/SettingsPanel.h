#pragma once

#include "tools/missiongen/SceneJson.h"

namespace menugen {

/// The settings screen in the menu: the screen over the canvas, its component on the canvas,
/// and a settings button in the main panel's column (the column closes up to make room).
void addMenuSettings(missiongen::Json& canvas);

} // namespace menugen
