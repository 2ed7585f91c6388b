#pragma once

#include "game/weapon/AS_BulletHiter.h"

namespace game::enemies::soldier {
class DamageManager;
}

namespace game::weapon {

/// What the head and body zones of a soldier share: the damage scale, the death variant they
/// pass and the soldier's damage component on the zone's root object.
class SoldierHitZone : public AS_BulletHiter {
public:
    /// Death variant passed with the hit (1 kills outright).
    int Suffix = 0;
    /// Scale on the bullet's damage.
    float DamageMult = 1.0f;
    /// The soldier's damage, on `RootObject`; looked up at the first update when unset.
    engine::Ref<enemies::soldier::DamageManager> damageManage;

    void onFirstUpdate() override;

protected:
    template <class T>
    static void describeSoldierZone(engine::TypeBuilder<T>& type);

    /// The bullet's damage scaled by `DamageMult`, truncated.
    int scaledDamage(const AS_Bullet& bullet) const;
    /// The push handed to the damage: the bullet's forward times its hit force.
    static engine::Vec3 push(const AS_Bullet& bullet);
    /// Metres from where the shot started to the hit point.
    static float shotDistance(const engine::RaycastHit& hit, const AS_Bullet& bullet);
};

template <class T>
void SoldierHitZone::describeSoldierZone(engine::TypeBuilder<T>& type) {
    describeZone(type);
    type.field("Suffix", &SoldierHitZone::Suffix)
        .field("DamageMult", &SoldierHitZone::DamageMult)
        .field("damageManage", &SoldierHitZone::damageManage);
}

/// A soldier's body: one hit in four is passed as variant 0, the rest as variant 2 (the zone
/// remembers the other for next time); a `Suffix` of 1 always kills outright.
class Hit_Body : public SoldierHitZone {
public:
    static void describe(engine::TypeBuilder<Hit_Body>& type);
    Hit_Body() { Suffix = 0; DamageMult = 1.0f; }
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};

/// A soldier's head: triple damage by default, passed with the zone's variant.
class Hit_Head : public SoldierHitZone {
public:
    static void describe(engine::TypeBuilder<Hit_Head>& type);
    Hit_Head() { Suffix = 2; DamageMult = 3.0f; }
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};

} // namespace game::weapon
