#include "game/enemies/soldier/DamageManager.h"

namespace game::enemies::soldier {

void DamageManager::describe(engine::TypeBuilder<DamageManager>&) {}
void DamageManager::ApplyDamage(float) {}
void DamageManager::ApplyDamage(int, engine::Vec3, float) {}
void DamageManager::ApplyDamage(int, engine::Vec3, float, int) {}
void DamageManager::Dead(int) {}
void DamageManager::AfterDead(int) {}
void DamageManager::showObj() {}
void DamageManager::CopyTransformsRecurse(const engine::Transform&, engine::SceneObject&) {}
void DamageManager::onFirstUpdate() {}
void DamageManager::onFrame() {}

} // namespace game::enemies::soldier
