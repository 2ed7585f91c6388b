#pragma once

#include "game/ads/AdMarket.h"

#include <optional>
#include <string_view>

namespace app {

/// "cn", "en" or "app": the market the desktop game plays as (the ad manager's Locale_area).
std::optional<game::ads::gnhw> parseMarket(std::string_view text);
/// The market for the player's locale: CN for a Chinese locale, EN for any other.
game::ads::gnhw marketFromEnvironment();

} // namespace app
