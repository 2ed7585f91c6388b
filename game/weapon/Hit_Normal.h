#pragma once

#include "game/weapon/AS_BulletHiter.h"

namespace game::weapon {

/// An explosive prop (a fuel tanker): a hit blows it up, leaves its wreck posed part by part
/// where the prop stood, and counts as a destroyed target in tanker missions.
class Hit_Normal : public AS_BulletHiter {
public:
    static void describe(engine::TypeBuilder<Hit_Normal>& type);

    /// The wreck left in the prop's place.
    engine::Ref<engine::SceneObject> bombAfter;

    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
    /// Blown up already; the prop itself goes at the end of that frame.
    bool blownUp() const { return m_blownUp; }

private:
    bool m_blownUp = false;
};

} // namespace game::weapon
