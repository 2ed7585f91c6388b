#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// Asks for an interstitial when its panel opens. `type` 1 counts the opening in the run-wide
/// `intime` and asks once the count reaches the ad manager's `startAdtime` (now, after `incd`
/// seconds of game time, or, with `istime`, through `myadmanager.insertdelay1` in unscaled time
/// and without the count check); 2 or 3 ask once 3.5 s after the first opening without counting
/// and then behave as 1; other values do nothing.
class showinertad : public engine::Component {
public:
    static void describe(engine::TypeBuilder<showinertad>& type);

    static constexpr float kFirstOpeningDelay = 3.5f;

    int type = 1;
    bool isdelay = true;
    /// Seconds to wait before asking.
    float incd = 0.5f;
    /// Hand the wait to myadmanager (unscaled time) instead of an engine delayed call.
    bool istime = false;

    /// Counted openings of every showinertad over the whole run; never reset.
    static inline int intime = 0;

    void onEnable() override;
    /// Logs the opening and asks for the interstitial once enough openings were counted.
    void check();
};

} // namespace game::ads
