/*
 * Holds the running count that tells CachedComponent when its remembered look-ups are stale.
 */
#include "engine/ui/ComponentCache.h"

namespace engine::ui::detail {

namespace {
std::uint64_t g_made = 0;
}

std::uint64_t uiComponentsMade() { return g_made; }

void uiComponentMade() { ++g_made; }

} // namespace engine::ui::detail
