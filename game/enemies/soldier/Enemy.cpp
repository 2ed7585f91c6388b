#include "game/enemies/soldier/Enemy.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::enemies::soldier {

void Enemy::describe(engine::TypeBuilder<Enemy>& type) {
    type.field("diffuclty", &Enemy::diffuclty)
        .field("GravityMult", &Enemy::GravityMult)
        .field("Slip", &Enemy::Slip)
        .field("fallvelocity", &Enemy::fallvelocity)
        .field("moveDirection", &Enemy::moveDirection)
        .field("fireSound", &Enemy::fireSound)
        .field("Myself", &Enemy::Myself)
        .field("Speed", &Enemy::Speed)
        .field("footstepSound", &Enemy::footstepSound)
        .field("targetPositionList", &Enemy::targetPositionList)
        .field("targetPosition", &Enemy::targetPosition)
        .field("timethink", &Enemy::timethink)
        .field("RunPose", &Enemy::RunPose)
        .field("IdlePose", &Enemy::IdlePose)
        .field("ShootingFire", &Enemy::ShootingFire)
        .field("ShootingIdle", &Enemy::ShootingIdle)
        .field("GunOn", &Enemy::GunOn)
        .field("GunOff", &Enemy::GunOff)
        .field("state", &Enemy::state)
        .field("playersTrans", &Enemy::playersTrans)
        .field("characterController", &Enemy::characterController)
        .field("muzzle", &Enemy::muzzle)
        .field("isStay", &Enemy::isStay)
        .field("isGunOnTime", &Enemy::isGunOnTime)
        .field("isGunOn", &Enemy::isGunOn)
        .field("isShootingRate", &Enemy::isShootingRate)
        .field("startRate", &Enemy::startRate)
        .field("isShooting", &Enemy::isShooting)
        .field("isShootIdle", &Enemy::isShootIdle)
        .field("isShootFire", &Enemy::isShootFire)
        .field("isGunOffTime", &Enemy::isGunOffTime)
        .field("isGunOff", &Enemy::isGunOff)
        .field("isShellBuild", &Enemy::isShellBuild)
        .field("Shell", &Enemy::Shell)
        .field("ShellSpawn", &Enemy::ShellSpawn)
        .field("DistanceToGround", &Enemy::DistanceToGround)
        .field("isGrounded", &Enemy::isGrounded)
        .operation("functionGunOnFinish", &Enemy::functionGunOnFinish)
        .operation("functionIsShootingFire", &Enemy::functionIsShootingFire)
        .operation("functionGunOffFinish", &Enemy::functionGunOffFinish);
}

// TODO(helper): the behaviour.
void Enemy::functionGunOnFinish() {}
void Enemy::functionIsShootingFire() {}
void Enemy::functionGunOffFinish() {}
bool Enemy::GroundChecking() { return false; }
void Enemy::onFirstUpdate() {}
void Enemy::onFrame() {}
void Enemy::onTriggerEnter(engine::Collider&) {}
void Enemy::onTriggerStay(engine::Collider&) {}
void Enemy::onTriggerLeave(engine::Collider&) {}
Enemy::Difficulty Enemy::difficulty(int) { return {100, 10, 1.5f}; }

} // namespace game::enemies::soldier
