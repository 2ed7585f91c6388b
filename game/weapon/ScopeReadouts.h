#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace game::weapon {

class WeaponZoom;

/// Keeps HUD read-outs (the objective, the health bar) readable while the scope picture covers
/// the screen: each is moved sideways toward the middle just far enough to sit inside the
/// scope's clear lens, and goes back to its place when the scope picture goes. The lens is a
/// circle, so the distance depends on the screen's shape and the read-out's height, and is
/// worked out every frame.
class ScopeReadouts : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ScopeReadouts>& type);

    /// The scope picture whose lens the read-outs keep inside.
    engine::Ref<WeaponZoom> scope;
    /// The read-outs kept clear of the rim.
    std::vector<engine::Ref<engine::ui::RectTransform>> readouts;
    /// Radius of the scope picture's clear lens, as a share of the picture's side (the picture
    /// drawn by the art generator is black outside 0.47 and shaded by its rim down to 0.44).
    float lensShare = 0.44f;
    /// Pixels kept between a read-out and the lens's edge.
    float margin = 6.0f;

    void onFrame() override;
    void onDisable() override;

private:
    /// Pixels to move a read-out right (positive) or left to bring it inside a lens of `radius`
    /// around `centre`; 0 when it already fits.
    static float shiftInto(engine::ui::RectTransform& readout, engine::Vec2 centre, float radius);
    void putBack();

    /// The read-outs' own places, taken the first time each is moved.
    std::vector<engine::Vec2> m_home;
    std::vector<bool> m_moved;
};

} // namespace game::weapon
