#pragma once

#include <string_view>

/// The keys under which the game keeps its progress and options, with the value each starts at.
/// The key strings are written into players' save files: never rename one.
namespace game::core {

/// Int, 1..36: the level the mission scene plays when it loads.
inline constexpr std::string_view kLevel = "level";
inline constexpr int kLevelDefault = 1;

/// Bool array, one flag per level: flag i unlocks level i + 1 (finishing level L sets flag L).
inline constexpr std::string_view kLevelControl = "levelControl";
inline constexpr int kLevelCount = 36;
inline constexpr bool kLevelControlDefault = false;

/// Int: the player's points balance; kills add to it, rifles bought take from it.
inline constexpr std::string_view kPoints = "points";
inline constexpr int kPointsDefault = 0;

/// Float, metres: the longest distance of a kill shot so far.
inline constexpr std::string_view kBestDistance = "bestDistance";
inline constexpr float kBestDistanceDefault = 0.0f;

/// Bool: game sound is on.
inline constexpr std::string_view kGameSound = "gameSound";
inline constexpr bool kGameSoundDefault = true;

/// Int, 0..4: catalogue index of the rifle in use.
inline constexpr std::string_view kCurrentSniper = "currentSniper";
inline constexpr int kCurrentSniperDefault = 0;

/// Bool array, one flag per rifle by catalogue index: the rifle is owned. The store forces
/// flag 0 true when it opens.
inline constexpr std::string_view kSniperBought = "sniperAlinmismi";
inline constexpr int kSniperCount = 5;
inline constexpr bool kSniperBoughtDefault = false;

/// Int: how many times the mission scene has started; every 7th start shows an advert.
inline constexpr std::string_view kMissionStartCount = "reklamStartBasilacakMi";
inline constexpr int kMissionStartCountDefault = 0;

/// Int, 1..31: day of the month the phone's game-hub reward was last taken; 0 means never.
inline constexpr std::string_view kGameHubDay = "vivo_gamecenter_day";
inline constexpr int kGameHubDayDefault = 0;

} // namespace game::core

/// The player's options of our own (the settings screen, ComfortSettings.h and KeyBindings.h).
/// Absent until the player changes one from its default; a game that never opens the settings
/// screen stores none of them.
namespace game::core {

/// Float, 0.2..3, default 1: factor on the look while the scope is down.
inline constexpr std::string_view kLookSensitivity = "option.lookSensitivity";
/// Float, 0.2..3, default 1: factor on the look while the scope is up.
inline constexpr std::string_view kScopeSensitivity = "option.scopeSensitivity";
/// Bool (int 1 or 0), default false: vertical look inverted.
inline constexpr std::string_view kInvertLook = "option.invertLook";
/// Int, default 0: the bullet-time camera follows every shot (0), only the last kill (1), none (2).
inline constexpr std::string_view kKillCamera = "option.killCamera";
/// Float, 0..1, default 1: gain on every sound.
inline constexpr std::string_view kMasterVolume = "option.masterVolume";
/// Float, 0.75..1.5, default 1: size of the mission's screens.
inline constexpr std::string_view kHudScale = "option.hudScale";
/// Bool (int 1 or 0), default false: blue, orange and purple health bands.
inline constexpr std::string_view kColourBlindHealth = "option.colourBlindHealth";
/// Int, default 0: the mission runs at 60 frames per second (0), at the display's refresh (1),
/// or unlimited (2).
inline constexpr std::string_view kFrameRate = "option.frameRate";

} // namespace game::core
