#include "game/weapon/Hit_Normal.h"

namespace game::weapon {

void Hit_Normal::describe(engine::TypeBuilder<Hit_Normal>& type) { describeZone(type); }
void Hit_Normal::OnHit(const engine::RaycastHit&, AS_Bullet&) {}

} // namespace game::weapon
