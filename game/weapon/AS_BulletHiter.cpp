#include "game/weapon/AS_BulletHiter.h"

namespace game::weapon {

void AS_BulletHiter::describe(engine::TypeBuilder<AS_BulletHiter>& type) { describeZone(type); }
void AS_BulletHiter::OnHit(const engine::RaycastHit&, AS_Bullet&) {}
void AS_BulletHiter::AddAudio(engine::Vec3) {}
void AS_BulletHiter::onCreate() {}

} // namespace game::weapon
