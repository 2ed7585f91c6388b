#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// Asks for an interstitial each time its object is enabled, at once or 0.01 s later, once its
/// own run-wide count of openings reaches the ad manager's `startAdtime`.
class InertEnable : public engine::Component {
public:
    static void describe(engine::TypeBuilder<InertEnable>& type);

    static constexpr float kDelay = 0.01f;

    bool isdelay = false;

    /// Openings of every InertEnable over the whole run, apart from showinertad's count.
    static inline int intime = 0;

    void onEnable() override;
    void check();
};

} // namespace game::ads
