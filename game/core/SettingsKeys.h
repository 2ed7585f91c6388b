#pragma once

#include <string_view>

/// The keys under which the game keeps its progress and options, with the value each starts at.
/// The key strings are written into players' save files: never rename one.
namespace game::core {

/// Int: the level the player plays next, counted from 1.
inline constexpr std::string_view kLevel = "level";
inline constexpr int kLevelDefault = 1;

/// Bool array, one flag per level: the level has been completed.
inline constexpr std::string_view kLevelControl = "levelControl";
inline constexpr int kLevelCount = 36;
inline constexpr bool kLevelControlDefault = false;

/// Int: points earned and not yet spent in the shop.
inline constexpr std::string_view kPoints = "points";
inline constexpr int kPointsDefault = 0;

/// Float, metres: the longest distance of a kill shot so far.
inline constexpr std::string_view kBestDistance = "bestDistance";
inline constexpr float kBestDistanceDefault = 0.0f;

/// Bool: sound effects and music are on.
inline constexpr std::string_view kGameSound = "gameSound";
inline constexpr bool kGameSoundDefault = true;

/// Int: index of the rifle the player has equipped, 0-based.
inline constexpr std::string_view kCurrentSniper = "currentSniper";
inline constexpr int kCurrentSniperDefault = 0;

/// Bool array, one flag per rifle: the rifle has been bought.
inline constexpr std::string_view kSniperBought = "sniperAlinmismi";
inline constexpr int kSniperCount = 5;
inline constexpr bool kSniperBoughtDefault = false;

/// Int: whether an advert is due when play starts; 0 means none.
inline constexpr std::string_view kStartAdvertDue = "reklamStartBasilacakMi";
inline constexpr int kStartAdvertDueDefault = 0;

/// Int: the day the once-a-day visit to the phone's game hub was last counted; 0 means never.
inline constexpr std::string_view kGameHubDay = "vivo_gamecenter_day";
inline constexpr int kGameHubDayDefault = 0;

} // namespace game::core
