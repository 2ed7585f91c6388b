#pragma once

#include "tools/missiongen/SceneJson.h"

/// The settings screen, the same in the menu and over the mission's pause panel: a shade over
/// everything below, and one row per option with its value between a lower and a raise button.
namespace missiongen {

/// Ids the screen's component refers to.
inline constexpr const char* kSettingsScreen = "settingsScreen";
/// The object carrying the SettingsPanel component: the canvas, in the menu and the mission.
inline constexpr const char* kSettingsPanel = "canvas";

/// The screen (hidden until opened). Its labels carry their English (ItemTransalte) unless the
/// mission's label table already gives it.
Node settingsScreen();

/// The SettingsPanel component's fields for the screen above; `hud` is the canvas whose size
/// the HUD scale sets (empty: none), `under` the panel the screen hides while it shows.
Json settingsPanelFields(const std::string& hud, const std::string& under);

/// A button calling SettingsPanel.open, in the look of the panel it joins.
Json openSettingsBinding();

/// The mission's pieces: the screen over the pause panel on the HUD canvas, the component on
/// the canvas, and a settings button on the pause panel beside its three.
void addMissionSettings(Json& scene);

} // namespace missiongen
