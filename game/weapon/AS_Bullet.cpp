#include "game/weapon/AS_Bullet.h"

namespace game::weapon {

void AS_Bullet::describe(engine::TypeBuilder<AS_Bullet>&) {}
void AS_Bullet::onCreate() {}
void AS_Bullet::onFirstUpdate() {}
void AS_Bullet::onFrame() {}
void AS_Bullet::onPhysicsStep() {}
bool AS_Bullet::processHits(bool) { return false; }
void AS_Bullet::launchLookAhead() {}
void AS_Bullet::runningLookAhead() {}
void AS_Bullet::predictTrajectory() {}

} // namespace game::weapon
