#include "app/bot/BotProfile.h"

namespace app {

BotProfile BotProfile::quick() { return {}; }

BotProfile BotProfile::human() {
    BotProfile p;
    p.name = "human";
    p.reaction = 0.6f;
    p.settle = 1.5f;
    // Working the bolt and finding the target again in the scope.
    p.resettle = 0.5f;
    // About three pixels of a 720-pixel screen through the 25 degree scope: a steady thumb.
    p.aimError = 0.1f;
    p.leadError = 0.5f;
    p.foreseesAlerts = false;
    return p;
}

std::optional<BotProfile> BotProfile::named(std::string_view name) {
    for (const BotProfile& p : {quick(), human()})
        if (p.name == name) return p;
    return std::nullopt;
}

} // namespace app
