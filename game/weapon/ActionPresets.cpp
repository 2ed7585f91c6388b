#include "game/weapon/ActionPresets.h"

#include "game/weapon/AS_ActionCamera.h"

namespace game::weapon {
void AP_BulletFollowPreset::describe(engine::TypeBuilder<AP_BulletFollowPreset>& type) { describeZoomed(type); }
void AP_FastHit::describe(engine::TypeBuilder<AP_FastHit>& type) { describeZoomed(type); }
void AP_HitSlowPreset::describe(engine::TypeBuilder<AP_HitSlowPreset>& type) { describeZoomed(type); }
void AP_SlowHitPreset::describe(engine::TypeBuilder<AP_SlowHitPreset>& type) { describeZoomed(type); }
void AP_Slowmotion::describe(engine::TypeBuilder<AP_Slowmotion>& type) { describeZoomed(type); }
void AP_BulletFollowPreset::Shoot(engine::SceneObject&) {}
void AP_BulletFollowPreset::FirstDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_BulletFollowPreset::TargetDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_BulletFollowPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_FastHit::Shoot(engine::SceneObject&) {}
void AP_FastHit::FirstDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_FastHit::TargetDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_FastHit::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_HitSlowPreset::Shoot(engine::SceneObject&) {}
void AP_HitSlowPreset::FirstDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_HitSlowPreset::TargetDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_HitSlowPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_SlowHitPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_Slowmotion::Shoot(engine::SceneObject&) {}
void AP_Slowmotion::FirstDetected(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}
void AP_Slowmotion::TargetHited(AS_Bullet&, AS_BulletHiter&, engine::Vec3) {}

} // namespace game::weapon
