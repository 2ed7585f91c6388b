#pragma once

#include "tools/missiongen/SceneJson.h"

/// The menu's canvas: the points read-out and the four state panels (main, level selection,
/// store, loading); and the ad helper's canvas with its notice box.
namespace menugen {

using missiongen::Json;
using missiongen::Node;

/// Ids the menu's components refer to.
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kMainPanel = "mainPanel";
inline constexpr const char* kLevelPanel = "levelSelectPanel";
inline constexpr const char* kStorePanel = "storePanel";
inline constexpr const char* kLoadingPanel = "loadingPanel";
inline constexpr const char* kPoints = "pointsText";
inline constexpr const char* kLevelPages = "levelPages";
inline constexpr const char* kTextOpen = "textOpen";
inline constexpr const char* kTextHold = "textHold";
inline constexpr const char* kRifleName = "rifleName";
inline constexpr const char* kRifleZoom = "rifleZoom";
inline constexpr const char* kRifleClip = "rifleClip";
inline constexpr const char* kRifleReload = "rifleReload";
inline constexpr const char* kBuyPanel = "buyPanel";
inline constexpr const char* kSelectButton = "selectButton";
inline constexpr const char* kLoadingText = "loadingLevelText";
inline constexpr const char* kLoadingBar = "loadingSlider";
inline constexpr const char* kNotice = "notice";

/// Seconds of game time the loading bar takes to fill.
inline constexpr float kLoadingSeconds = 2.0f;

/// The whole canvas.
Node menuCanvas();
/// "AdNoticeCanvas": the ad helper (its icon advert in the upper right, under the points) and
/// its notice panel, drawn over the menu.
Node adNoticeCanvas();

} // namespace menugen
