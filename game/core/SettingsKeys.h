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
