#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::enemies::props {

/// Hit points of a destructible prop (a crate, a fence, a sign): each "ApplyDamage" plays a hit
/// sound and counts down; at zero the prop leaves its effect and is removed. No points, no
/// objective.
class DamageManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DamageManager>& type);

    /// One of these plays at each hit.
    std::vector<engine::AudioClipRef> hitsound;
    /// Left at the prop's pose when it is destroyed; may be empty.
    engine::Ref<engine::SceneObject> effect;
    int HP = 100;

    /// The "ApplyDamage" message; the amount is taken off as a float and the rest truncated.
    /// A non-finite amount changes nothing.
    virtual void ApplyDamage(float damage);
    /// Leaves the effect and removes the prop at the end of the frame. A prop dies once: damage
    /// that reaches it after that, before it is gone, changes nothing.
    virtual void Dead();
    /// Dead already; the prop itself goes at the end of that frame.
    bool dead() const { return m_dead; }

private:
    bool m_dead = false;
};

} // namespace game::enemies::props
