#include "game/enemies/props/DamageManager.h"

namespace game::enemies::props {

void DamageManager::describe(engine::TypeBuilder<DamageManager>&) {}
void DamageManager::ApplyDamage(float) {}
void DamageManager::Dead() {}

} // namespace game::enemies::props
