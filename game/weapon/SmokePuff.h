#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::weapon {

/// A puff of gun smoke: it drifts up, swells and thins out over its life, then removes its
/// object. The renderers under it fade from the opacity they start with.
class SmokePuff : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SmokePuff>& type);

    /// Game seconds.
    float lifeTime = 1.2f;
    /// Metres a second, world.
    engine::Vec3 drift{0, 0.35f, 0};
    /// Size at the end, times the size at the start.
    float growth = 3.5f;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    float m_age = 0.0f;
    float m_startAlpha = 1.0f;
    engine::Vec3 m_startScale{1, 1, 1};
};

} // namespace game::weapon
