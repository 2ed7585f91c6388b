#pragma once

#include "tools/missiongen/SceneJson.h"

/// The settings screen's key page: a button per desktop action showing its key, the notice that
/// says why a key was refused, and the shade shown while a key is awaited.
namespace missiongen {

inline constexpr const char* kKeyBindingsScreen = "keyBindingsScreen";

/// The page (hidden until opened).
Node keyBindingsScreen();
/// The KeyBindingsPanel component's fields; `under` the screen the page hides while it shows.
Json keyBindingsPanelFields(const std::string& under);

} // namespace missiongen
