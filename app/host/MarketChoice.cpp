/*
 * Picks the advert market, either from an exact lower-case word ("CN" gives nullopt) or from the
 * host language found in the environment.
 */
#include "app/host/MarketChoice.h"

#include "app/host/HostChoice.h"

namespace app {

std::optional<game::ads::gnhw> parseMarket(std::string_view text) {
    if (text == "cn") return game::ads::gnhw::CN;
    if (text == "en") return game::ads::gnhw::EN;
    if (text == "app") return game::ads::gnhw::APP;
    return std::nullopt;
}

game::ads::gnhw marketFromEnvironment() {
    return hostLanguageFromEnvironment() == kHostLanguageChinese ? game::ads::gnhw::CN : game::ads::gnhw::EN;
}

} // namespace app
