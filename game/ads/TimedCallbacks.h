#pragma once

#include "game/ads/AdAction.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace game::ads {

/// The ad manager's timed callbacks: actions run once after a number of seconds that the
/// manager counts down itself (in unscaled time, so neither a pause nor bullet time stretches
/// them). An action is pending from the moment it is added until it has run; while it is
/// pending an equal action (AdAction::sameAs) is refused and the pending one keeps its time.
/// Each pass counts down only the actions that were in the table when the pass began: one added
/// by a callback during the pass is first counted down in the next pass. Main thread only.
class TimedCallbacks {
public:
    /// False when an equal action is pending or `seconds` is not a finite number.
    bool add(AdAction action, float seconds);
    /// One pass: every action present at its start is counted down by `dt`; those at or below
    /// 0 run, in the order they were added, and leave the table.
    void tick(float dt);

    std::size_t size() const { return m_entries.size() - m_done; }
    bool empty() const { return size() == 0; }
    bool pending(const AdAction& action) const;
    /// Seconds left for the pending action equal to `action`, if there is one.
    std::optional<float> timeLeft(const AdAction& action) const;

private:
    struct Entry {
        // Shared so a callback may add entries (and move the vector) while this one runs.
        std::shared_ptr<const AdAction> action;
        float left;
        bool done;
    };
    const Entry* find(const AdAction& action) const;

    std::vector<Entry> m_entries;
    std::size_t m_done = 0;
};

} // namespace game::ads
