#include "game/weapon/SoldierHitZone.h"

#include "game/enemies/soldier/DamageManager.h"

namespace game::weapon {

void SoldierHitZone::onFirstUpdate() {}
int SoldierHitZone::scaledDamage(const AS_Bullet&) const { return 0; }
engine::Vec3 SoldierHitZone::push(const AS_Bullet&) { return {}; }
float SoldierHitZone::shotDistance(const engine::RaycastHit&, const AS_Bullet&) { return 0.0f; }
void Hit_Body::describe(engine::TypeBuilder<Hit_Body>& type) { describeSoldierZone(type); }
void Hit_Body::OnHit(const engine::RaycastHit&, AS_Bullet&) {}
void Hit_Head::describe(engine::TypeBuilder<Hit_Head>& type) { describeSoldierZone(type); }
void Hit_Head::OnHit(const engine::RaycastHit&, AS_Bullet&) {}

} // namespace game::weapon
