/*
 * Turns a bullet striking a soldier's body or head into a call on his DamageManager, carrying
 * scaled points, a push, the shot's distance and a variant number. The first update looks that
 * component up on the root object, and both OnHit handlers build their arguments with the shared
 * helpers. With or without a DamageManager, a hit goes on to the sound and the base class handler.
 */
#include "game/weapon/SoldierHitZone.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/weapon/AS_Bullet.h"

namespace game::weapon {

namespace {

/// Body hits draw r in 0..19; r up to this is the one-in-four variant 0.
constexpr int kBodyDraws = 20;
// Draws 0 to 4 are 5 of the 20, which gives the quarter; the comparison that uses this is
// inclusive.
constexpr int kLastVariantZeroDraw = 4;

} // namespace

void SoldierHitZone::onFirstUpdate() {
    if (damageManage) return;
    if (const engine::SceneObject* root = RootObject.get()) damageManage = root->getComponent<enemies::soldier::DamageManager>();
}

int SoldierHitZone::scaledDamage(const AS_Bullet& bullet) const {
    // The fraction is dropped, not rounded: 25 points at a scale of 1.5 make 37.5 and pass on 37.
    return engine::truncToInt(static_cast<float>(bullet.Damage) * DamageMult);
}

engine::Vec3 SoldierHitZone::push(const AS_Bullet& bullet) {
    return bullet.transform().forward() * static_cast<float>(bullet.HitForce);
}

float SoldierHitZone::shotDistance(const engine::RaycastHit& hit, const AS_Bullet& bullet) {
    return engine::distance(bullet.pointShoot, hit.point);
}

void Hit_Body::describe(engine::TypeBuilder<Hit_Body>& type) { describeSoldierZone(type); }

void Hit_Body::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    const float distance = shotDistance(hit, bullet);
    if (enemies::soldier::DamageManager* damage = damageManage.get()) {
        const int points = scaledDamage(bullet);
        const engine::Vec3 velocity = push(bullet);
        // A 1 skips the draw and stays for later hits, since only the branches below write Suffix,
        // and they store 2 or 0.
        if (Suffix == 1) {
            damage->ApplyDamage(points, velocity, distance, 1);
        } else if (random().range(0, kBodyDraws) <= kLastVariantZeroDraw) {
            damage->ApplyDamage(points, velocity, distance, 0);
            Suffix = 2;
        } else {
            damage->ApplyDamage(points, velocity, distance, 2);
            Suffix = 0;
        }
    }
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Head::describe(engine::TypeBuilder<Hit_Head>& type) { describeSoldierZone(type); }

void Hit_Head::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    if (enemies::soldier::DamageManager* damage = damageManage.get())
        damage->ApplyDamage(scaledDamage(bullet), push(bullet), shotDistance(hit, bullet), Suffix);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace game::weapon
