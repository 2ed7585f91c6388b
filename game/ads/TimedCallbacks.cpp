#include "game/ads/TimedCallbacks.h"

#include <algorithm>

#include <cmath>

namespace game::ads {

const TimedCallbacks::Entry* TimedCallbacks::find(const AdAction& action) const {
    for (const Entry& e : m_entries)
        if (!e.done && e.action->sameAs(action)) return &e;
    return nullptr;
}

bool TimedCallbacks::pending(const AdAction& action) const { return find(action) != nullptr; }

std::optional<float> TimedCallbacks::timeLeft(const AdAction& action) const {
    if (const Entry* e = find(action)) return e->left;
    return std::nullopt;
}

bool TimedCallbacks::add(AdAction action, float seconds) {
    if (!std::isfinite(seconds) || find(action)) return false;
    m_entries.push_back({std::make_shared<const AdAction>(std::move(action)), seconds, false});
    return true;
}

void TimedCallbacks::tick(float dt) {
    // Entries added by the callbacks below land past `count` and wait for the next pass.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].done) continue;
        m_entries[i].left -= dt;
        if (m_entries[i].left > 0.0f) continue;
        // The action stays pending while it runs and leaves the table afterwards.
        const std::shared_ptr<const AdAction> action = m_entries[i].action;
        action->run();
        m_entries[i].done = true;
        ++m_done;
    }
    if (m_done == 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.done; });
    m_done = 0;
}

} // namespace game::ads
