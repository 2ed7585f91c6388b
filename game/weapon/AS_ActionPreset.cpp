#include "game/weapon/AS_ActionPreset.h"

#include "game/weapon/AS_ActionCamera.h"

namespace game::weapon {

void AS_ActionPreset::Shoot(engine::SceneObject&) {}
void AS_ActionPreset::FirstDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AS_ActionPreset::OnBulletDestroy() {}
void AS_ActionPreset::onFirstUpdate() {}
AS_ActionCamera* AS_ActionPreset::camera() const { return nullptr; }
void AS_ActionPreset::slow(float, float, bool) {}
void AS_ActionPreset::act(float) {}

} // namespace game::weapon
