#include "game/enemies/soldier/Enemy.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transform.h"
#include "game/core/CaseEjection.h"
#include "game/core/SceneNames.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/mission/HitFeedback.h"
#include "game/mission/playerDamageControl.h"

#include <cmath>
#include <string_view>

namespace game::enemies::soldier {

namespace {

/// The objects an engaged soldier faces, by name, in the order he looks for them.
constexpr std::string_view kPlayerObject = "Player";
constexpr std::string_view kStandInObject = "Soldier";
/// Patrol decisions come every 100 to 499 frames.
constexpr int kThinkMinFrames = 100;
constexpr int kThinkMaxFramesExclusive = 500;
constexpr int kStateRun = 0;
constexpr int kStateIdle = 1;
constexpr int kStateCount = 2;
/// Turning share per second of the gap to the wanted heading.
constexpr float kTurnRate = 5.0f;
/// A point closer than this (metres, horizontally) gives no heading to turn to.
constexpr float kMinTurnDistance = 1e-4f;
/// Squared sine of half the angle left to turn below which he counts as facing his point
/// (about 0.01 degrees).
constexpr float kFacingTolerance = 1e-8f;
/// A running soldier this close to his waypoint (metres, horizontally) has reached it.
constexpr float kArrivedWithin = 0.3f;
constexpr float kPatrolFade = 0.3f;
constexpr float kRaiseFade = 0.3f;
constexpr float kAimFade = 0.1f;
constexpr float kFireFade = 0.1f;
constexpr float kLowerFade = 0.1f;
/// Downward pull on the fall speed, per second, before GravityMult.
constexpr float kGravity = -90.0f;
/// The ground probe reaches this far beyond DistanceToGround, metres.
constexpr float kProbeSlack = 0.1f;
constexpr float kShotVolumeMin = 0.5f;
constexpr float kShotVolumeMax = 0.9f;
constexpr float kCaseLifeSeconds = 2.0f;

/// Runs `Operation` on the soldier after `seconds` of game time; dropped if he is destroyed
/// first. Bound at compile time so the frame path needs no look-up by name, and the call fits
/// the scheduler's small-function storage.
template <void (Enemy::*Operation)()>
void callLater(Enemy& enemy, float seconds) {
    const engine::Ref<Enemy> self(&enemy);
    enemy.runtime().scheduler().after(seconds, self, [self] {
        if (Enemy* e = self.get()) (e->*Operation)();
    });
}

} // namespace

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

Enemy::Difficulty Enemy::difficulty(int level) {
    static constexpr Difficulty kTable[] = {{100, 10, 1.5f}, {200, 20, 1.0f}, {250, 30, 0.75f}, {320, 40, 0.5f}};
    if (level < 1 || level > 4) level = 1;
    return kTable[level - 1];
}

// --- operations ----------------------------------------------------------------------------

void Enemy::functionGunOnFinish() {
    isGunOn = false;
    isShooting = true;
    isShootIdle = true;
    isShootingRate = startRate;
}

void Enemy::functionIsShootingFire() {
    isShootIdle = true;
    isShootFire = false;
    isShellBuild = false;
}

void Enemy::functionGunOffFinish() {
    isGunOn = false;
    isShooting = false;
    isShootIdle = false;
    isShootFire = false;
    isShootingRate = startRate;
}

bool Enemy::GroundChecking() {
    // The controller's box, not the detection volume's, which shares the object and is far wider.
    engine::CharacterController* controller = characterController.get();
    const engine::Collider* collider = controller ? controller : object().getComponent<engine::Collider>();
    if (!collider) return false;
    if (controller && controller->isGrounded()) return true;
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    if (!world) return false;
    const float reach = DistanceToGround + kProbeSlack;
    if (!std::isfinite(reach) || reach < 0.0f) {
        reportOnce("DistanceToGround",
                   engine::cat("is ", DistanceToGround, ", no probe length; only the controller tells ground"));
        return false;
    }
    // The probe starts inside the soldier's own capsule and zones, which rays never report.
    return world->raycast(collider->bounds().center(), engine::Vec3::down(), reach).has_value();
}

// --- lifecycle -----------------------------------------------------------------------------

void Enemy::onFirstUpdate() {
    const Difficulty d = difficulty(diffuclty);
    isShootingRate = d.aimSeconds;
    if (auto* damage = object().getComponent<DamageManager>()) {
        damage->hp = d.hp;
        damage->Score = d.score;
    } else {
        reportOnce("", "no soldier.DamageManager beside it; diffuclty sets no hit points");
    }
    startRate = isShootingRate;
    if (!Myself) Myself = &transform();
    characterController = object().getComponent<engine::CharacterController>();
    if (!characterController)
        reportOnce("characterController", "no CharacterController on the soldier; he cannot move");
    if (engine::AnimationPlayer* player = poses())
        player->playQueued(IdlePose, engine::QueueMode::CompleteOthers);
    else
        reportOnce("Myself",
                   engine::cat("\"", Myself->object().name(), "\" has no AnimationPlayer; no pose is played"));
}

void Enemy::onFrame() {
    const float dt = time().delta();
    if (isStay)
        engaged(dt);
    else
        patrol(dt);
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

void Enemy::onTriggerEnter(engine::Collider& other) {
    if (!isPlayerTag(other)) return;
    isStay = true;
    isGunOn = true;
}

void Enemy::onTriggerStay(engine::Collider& other) {
    // Staying does not raise the rifle again: the cycle resumes where it was.
    if (isPlayerTag(other)) isStay = true;
}

void Enemy::onTriggerLeave(engine::Collider& other) {
    // The cycle's flags stay as they are; a fresh entry raises the rifle again.
    if (isPlayerTag(other)) isStay = false;
}

// --- the two modes -------------------------------------------------------------------------

void Enemy::patrol(float dt) {
    engine::Transform& self = transform();
    if (timethink <= 0) {
        const engine::Transform* waypoint = pickWaypoint();
        if (waypoint) targetPosition = waypoint->position();
        timethink = random().range(kThinkMinFrames, kThinkMaxFramesExclusive);
        state = random().range(0, kStateCount);
        if (!waypoint) {
            // Nowhere to go: he stands and keeps his heading until a waypoint is given.
            reportOnce("targetPositionList", "holds no live waypoint; the soldier stands where he is");
            state = kStateIdle;
            targetPosition = self.position();
        }
    } else {
        --timethink;
    }
    isGrounded = GroundChecking();
    const engine::Vec3 position = self.position();
    targetPosition.y = position.y;
    // At his waypoint he stands until his next decision: running on, he would overshoot it every
    // frame and his heading would swing round with each pass.
    const bool arrived = (targetPosition - position).length() < kArrivedWithin;
    if (arrived && state == kStateRun) state = kStateIdle;
    if (!arrived) turnToward(targetPosition, dt);

    if (state == kStateRun) {
        crossFadeTo(RunPose, kPatrolFade);
        moveDirection = engine::lerp(moveDirection, (targetPosition - position).normalized(), Slip * dt);
    } else if (state == kStateIdle) {
        crossFadeTo(IdlePose, kPatrolFade);
        moveDirection = engine::Vec3::zero();
    }
    // The fall is scaled by Speed along with the run.
    moveDirection.y = fallvelocity;
    engine::CharacterController* controller = characterController.get();
    if (!controller) return;
    const engine::Vec3 step = moveDirection * Speed * dt;
    if (step.isFinite()) {
        controller->move(step);
    } else {
        reportOnce("Speed", engine::cat("is ", Speed, "; with Slip ", Slip, " and GravityMult ", GravityMult,
                                        " the move is not finite; the soldier stays put"));
    }
}

void Enemy::engaged(float dt) {
    const float y = transform().position().y;
    if (const engine::SceneObject* target = aimObject()) {
        const engine::Vec3 p = target->transform().position();
        playersTrans = {p.x, y, p.z};
    }
    turnToward(playersTrans, dt);

    if (isGunOn) {
        crossFadeTo(GunOn, kRaiseFade);
        setMuzzle(false);
        callLater<&Enemy::functionGunOnFinish>(*this, clipDuration(GunOn));
    } else if (isShooting && isShootIdle) {
        if (isShootingRate > 0.0f) {
            setMuzzle(false);
            isShootingRate -= dt;
            crossFadeTo(ShootingIdle, kAimFade);
        } else {
            isShootIdle = false;
            isShootFire = true;
            isShootingRate = startRate;
        }
    } else if (isShooting && isShootFire) {
        setMuzzle(true);
        crossFadeTo(ShootingFire, kFireFade);
        if (!isShellBuild) fire();
        callLater<&Enemy::functionIsShootingFire>(*this, clipDuration(ShootingFire));
    } else if (isShooting) {
        // Between aiming and firing: waits for a flag to change.
    } else if (isGunOff) {
        crossFadeTo(GunOff, kLowerFade);
        // The lowering ends through the firing phase's end call, as the soldier always did.
        callLater<&Enemy::functionIsShootingFire>(*this, clipDuration(GunOff));
        setMuzzle(false);
    }
}

// --- helpers -------------------------------------------------------------------------------

void Enemy::turnToward(engine::Vec3 point, float dt) {
    engine::Transform& self = transform();
    engine::Vec3 d = point - self.position();
    // He turns about the vertical only, even toward an aim point kept from another height.
    d.y = 0.0f;
    if (!d.isFinite() || d.length() < kMinTurnDistance) return;
    const engine::Quat current = self.rotation();
    const engine::Quat goal = engine::Quat::lookRotation(d, engine::Vec3::up());
    // Already facing it: every new pose makes the physics re-place his capsule, zones and
    // detection volume, which for a squad facing the player costs more than all else he does.
    const engine::Quat gap = goal * current.conjugate();
    if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < kFacingTolerance) return;
    const engine::Quat next = engine::lerp(current, goal, kTurnRate * dt);
    if (next.isFinite()) self.setRotation(next);
}

void Enemy::fire() {
    const engine::Transform* spawn = ShellSpawn.get();
    if (spawn)
        engine::AudioSource::playClipAtPoint(scene(), fireSound, spawn->position(),
                                             random().range(kShotVolumeMin, kShotVolumeMax));
    isShellBuild = true;
    if (const engine::SceneObject* shell = Shell.get(); shell && spawn)
        core::throwCase(*this, *shell, *spawn, kCaseLifeSeconds);
    // Every shot hits; the player sees from which side.
    if (mission::playerDamageControl* health = playerHealth()) {
        if (auto* feel = health->object().getComponent<mission::HitFeedback>())
            feel->hitFrom(spawn ? spawn->position() : transform().position());
        health->ApplyDamage();
    }
}

void Enemy::setMuzzle(bool on) {
    if (engine::SceneObject* flash = muzzle.get(); flash && flash->activeSelf() != on) flash->setActive(on);
}

void Enemy::crossFadeTo(const std::string& clip, float fadeSeconds) {
    if (engine::AnimationPlayer* player = poses()) player->crossFade(clip, fadeSeconds);
}

float Enemy::clipDuration(const std::string& clip) const {
    const engine::AnimationPlayer* player = poses();
    return player ? player->length(clip) * player->speed(clip) : 0.0f;
}

engine::AnimationPlayer* Enemy::poses() const {
    const engine::Transform* node = Myself.get();
    const engine::SceneObject& owner = node ? node->object() : object();
    engine::AnimationPlayer* player = m_poses.get();
    if (player && &player->object() == &owner) return player;
    player = owner.getComponent<engine::AnimationPlayer>();
    m_poses = player;
    return player;
}

bool Enemy::isPlayerTag(const engine::Collider& other) {
    const std::string& tag = other.tag();
    return tag == core::kTagPlayer || tag == core::kTagSoldierWalk;
}

const engine::Transform* Enemy::pickWaypoint() {
    const int count = static_cast<int>(targetPositionList.size());
    if (count == 0) return nullptr;
    if (const engine::Transform* picked = targetPositionList[static_cast<std::size_t>(random().range(0, count))].get())
        return picked;
    // The drawn waypoint is gone: draw once more among those left.
    int live = 0;
    for (const engine::Ref<engine::Transform>& w : targetPositionList) live += w ? 1 : 0;
    if (live == 0) return nullptr;
    int nth = random().range(0, live);
    for (const engine::Ref<engine::Transform>& w : targetPositionList)
        if (const engine::Transform* t = w.get(); t && nth-- == 0) return t;
    return nullptr;
}

engine::SceneObject* Enemy::aimObject() {
    // Up to ninety soldiers ask every frame and a name search walks the whole scene, so the
    // object found is kept while it is still there, in the scene and under the same name.
    engine::SceneObject* found = m_aimObject.get();
    if (found && found->activeInScene() && found->name() == (m_aimIsPlayer ? kPlayerObject : kStandInObject))
        return found;
    found = scene().findByName(kPlayerObject);
    m_aimIsPlayer = found != nullptr;
    if (!found) found = scene().findByName(kStandInObject);
    m_aimObject = found;
    return found;
}

mission::playerDamageControl* Enemy::playerHealth() {
    engine::SceneObject* player = m_playerObject.get();
    if (!player || !player->activeInScene() || !player->compareTag(core::kTagPlayer)) {
        player = scene().findWithTag(core::kTagPlayer);
        m_playerObject = player;
    }
    return player ? player->getComponent<mission::playerDamageControl>() : nullptr;
}

} // namespace game::enemies::soldier
