#include "game/frontend/StoredRifle.h"

#include "engine/core/Settings.h"
#include "game/core/SettingsKeys.h"

namespace game::frontend {

std::optional<int> storedRifle(const engine::Settings& settings, std::string& why) {
    if (!settings.hasKey(core::kCurrentSniper)) return core::kCurrentSniperDefault;
    // The store answers a getter of the wrong type with its fallback, so two different
    // fallbacks coming back tell a value of another type from a stored int.
    const int stored = settings.getInt(core::kCurrentSniper, 0);
    if (stored == 0 && settings.getInt(core::kCurrentSniper, 1) == 1) {
        why = "not an int";
        return std::nullopt;
    }
    if (stored >= 0 && stored < core::kSniperCount) return stored;
    why = std::to_string(stored) + ", outside 0.." + std::to_string(core::kSniperCount - 1);
    return std::nullopt;
}

} // namespace game::frontend
