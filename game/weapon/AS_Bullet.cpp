/*
 * Drives a fast bullet from launch to removal: it moves a rigid body, finds hits with rays,
 * applies them and reports events to a bullet-time preset. Creation fetches the preset and the
 * launch position; the first update fixes the launch velocity, casts the launch ray and, when that
 * processes nothing, searches ahead for a target. Each physics step then steers and aligns the
 * bullet, casts a ray over the stretch behind it and looks ahead. The flags hited, firsthited,
 * targetdetected and destroyed decide which stages still run, and targetLocked links the arc
 * prediction to the steering.
 */
#include "game/weapon/AS_Bullet.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_ActionPreset.h"
#include "game/weapon/AS_BulletHiter.h"
#include "game/weapon/KillCamera.h"

#include <algorithm>
#include <cmath>

namespace game::weapon {

namespace {

/// Every stretch ray covers at least this much, so a bullet slowed by bullet time still sees
/// what lies just behind it.
constexpr float kMinRayLength = 2.0f;
/// Reported as the last step's travel when the bullet did not move.
constexpr float kRestingTravel = 0.2f;
/// Hits farther than this from the launch direction, seen from the launch point, are not taken
/// (cos 60 degrees).
constexpr float kMinLaunchAlignment = 0.5f;
/// Impact effects of objects without a hit zone last this long.
constexpr float kPlainEffectLife = 3.0f;
constexpr float kDebugLineLife = 10.0f;

// A NaN length fails the comparison and so also becomes 2 metres.
float atLeastMinRay(float length) { return length >= kMinRayLength ? length : kMinRayLength; }

// Rejects NaN, infinite and zero vectors, none of which gives a ray or a rotation a direction.
bool usable(engine::Vec3 direction) { return direction.isFinite() && direction.sqrLength() > 0.0f; }

std::string describeVector(engine::Vec3 v) { return engine::cat("(", v.x, ", ", v.y, ", ", v.z, ")"); }

} // namespace

void AS_Bullet::describe(engine::TypeBuilder<AS_Bullet>& type) {
    type.field("ParticleHit", &AS_Bullet::ParticleHit)
        .field("ParticleSticky", &AS_Bullet::ParticleSticky)
        .field("Homing", &AS_Bullet::Homing)
        .field("Damage", &AS_Bullet::Damage)
        .field("DamageMethodName", &AS_Bullet::DamageMethodName)
        .field("DoHitMethodName", &AS_Bullet::DoHitMethodName)
        .field("MuzzleVelocity", &AS_Bullet::MuzzleVelocity)
        .field("LifeTime", &AS_Bullet::LifeTime)
        .field("DestroyDuration", &AS_Bullet::DestroyDuration)
        .field("HitForce", &AS_Bullet::HitForce)
        .field("HitCountMax", &AS_Bullet::HitCountMax)
        .field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
        .field("RunningRaylength", &AS_Bullet::RunningRaylength)
        .field("FirstRaylength", &AS_Bullet::FirstRaylength)
        .field("DetectorLength", &AS_Bullet::DetectorLength)
        .field("IgnoreTag", &AS_Bullet::IgnoreTag)
        .field("DestroyerTag", &AS_Bullet::DestroyerTag)
        .field("lineRenderer", &AS_Bullet::lineRenderer)
        .field("HitDistance", &AS_Bullet::HitDistance)
        .field("hited", &AS_Bullet::hited)
        .field("firsthited", &AS_Bullet::firsthited)
        .field("destroyed", &AS_Bullet::destroyed)
        .field("actionPreset", &AS_Bullet::actionPreset)
        .field("pointShoot", &AS_Bullet::pointShoot)
        .field("initialPosition", &AS_Bullet::initialPosition)
        .field("initialVelocity", &AS_Bullet::initialVelocity)
        .field("initialDirection", &AS_Bullet::initialDirection)
        .field("hittedList", &AS_Bullet::hittedList)
        .field("targetLocked", &AS_Bullet::targetLocked)
        .field("targetLockedOffset", &AS_Bullet::targetLockedOffset)
        .field("runningmMagnitude", &AS_Bullet::runningmMagnitude)
        .field("latestPosition", &AS_Bullet::latestPosition)
        .field("hitcount", &AS_Bullet::hitcount)
        .field("targetdetected", &AS_Bullet::targetdetected);
}

// --- life ------------------------------------------------------------------------------------

void AS_Bullet::onCreate() {
    targetLocked.reset();
    // Must be set before any hit is judged: the launch ray, the 60 degree test, the hit distances
    // and cameraFollows all measure from this point.
    initialPosition = transform().position();
    // The action camera lives on its named object; a scene that put it elsewhere still works.
    AS_ActionCamera* camera = nullptr;
    if (const engine::SceneObject* named = scene().findByName(core::kActionCamera))
        camera = named->getComponent<AS_ActionCamera>();
    if (!camera) camera = scene().findComponent<AS_ActionCamera>();
    actionPreset = camera ? camera->GetPresets() : nullptr;
    // The preset is kept whatever the option, so the random draws and the bullet's own flight
    // stay the same; the option only decides what the camera hears.
    if (runtime().hasSettings()) m_killCamera = core::readComfort(settings()).killCamera;
    // Shoot runs during creation, before onFirstUpdate has set initialVelocity, initialDirection
    // or the body, so a preset cannot rely on them here.
    if (AS_ActionPreset* preset = actionPreset.get(); preset && m_killCamera != core::KillCamera::Off)
        preset->Shoot(object());
    if (auto* renderer = object().getComponent<engine::MeshRenderer>()) renderer->setEnabled(true);
}

// Takes the aim from the object's forward axis at this moment, so a rotation applied between
// creation and the first update still counts.
void AS_Bullet::onFirstUpdate() {
    const engine::Vec3 forward = transform().forward();
    initialVelocity = forward * MuzzleVelocity;
    initialDirection = forward;
    // Seeds latestPosition so that onFrame has a valid point to measure from before the first
    // physics step has stored one.
    pointShoot = latestPosition = transform().position();

    m_body = object().getComponent<engine::Rigidbody>();
    engine::Rigidbody* rb = body();
    if (rb) {
        rb->mass = 1.0f;
        rb->drag = 0.0f;
        rb->angularDrag = 0.0f;
    } else {
        engine::log::warning(location() + ": no Rigidbody on the object; the bullet casts its rays but does not fly");
    }
    // Cleared before the launch ray, because processHits(true) may set firsthited and destroyed
    // again at once.
    hited = firsthited = destroyed = false;

    // The search ahead runs only when the launch ray processed no hit. With gravity the path is a
    // curve, so it is stepped through and can lock a target; without gravity one straight ray is
    // enough and nothing is locked.
    if (!processHits(true)) {
        if (rb && rb->useGravity)
            predictTrajectory();
        else
            launchLookAhead();
    }
    // Hit handlers and preset callbacks run inside the calls above and may already have removed
    // the bullet.
    if (isDestroyed()) return;

    scene().destroy(object(), LifeTime);
    if (rb) {
        if (initialVelocity.isFinite()) {
            rb->setVelocity(initialVelocity);
        } else {
            warnOnce("launch velocity is not finite (MuzzleVelocity or the aim); the bullet does not fly");
        }
        // A MuzzleVelocity of 0 is finite but has no direction: the velocity is set to zero and
        // the rotation stays as it was.
        if (usable(initialVelocity)) transform().setRotation(engine::Quat::lookRotation(initialVelocity));
    }
}

// The order matters: steering changes the velocity, the forward axis then follows it, and the rays
// below use both. The position is stored last, so the next frame measures from the end of this
// step.
void AS_Bullet::onPhysicsStep() {
    if (engine::Rigidbody* rb = body()) {
        // Only predictTrajectory sets targetLocked, so a bullet without gravity never steers. The
        // lock is released by a processed hit or by the running look-ahead's detection, after
        // which the bullet keeps its current velocity.
        if (const engine::SceneObject* target = targetLocked.get(); target && Homing) {
            // The offset is added to the target's present position, so the aim follows a moving
            // target. Locked at (0, 1, 100) with a hit at (0, 1.5, 99.8), the offset is (0, 0.5,
            // -0.2); once the target stands at (3, 1, 100), the aim is (3, 1.5, 99.8).
            const engine::Vec3 aim = (target->transform().position() + targetLockedOffset - transform().position()).normalized();
            const engine::Vec3 velocity = aim * MuzzleVelocity;
            // On the aim point itself there is no direction to steer along: fly on as before.
            if (usable(velocity)) rb->setVelocity(velocity);
        }
        const engine::Vec3 velocity = rb->velocity();
        // runningLookAhead casts along the forward axis, so it must match the flight direction by
        // then.
        if (usable(velocity)) transform().setForward(velocity);
    }
    // A bullet marked destroyed casts no more rays, though the steering above continues until the
    // object is removed.
    if (!destroyed) {
        processHits(false);
        if (isDestroyed()) return;
        if (!hited) runningLookAhead();
    }
    latestPosition = transform().position();
}

void AS_Bullet::onFrame() {
    const float travelled = engine::distance(latestPosition, transform().position());
    // A result of 0.2 never shortens the hit ray, since processHits raises it to 2 metres.
    runningmMagnitude = std::isfinite(travelled) && travelled != 0.0f ? travelled : kRestingTravel;
}

engine::Rigidbody* AS_Bullet::body() const { return m_body.get(); }

// One flag serves all messages, so after the first warning every other problem of this bullet
// stays silent.
void AS_Bullet::warnOnce(const char* what) {
    if (m_warned) return;
    m_warned = true;
    engine::log::warning(location() + ": " + what);
}

// --- hits ------------------------------------------------------------------------------------

bool AS_Bullet::ignoredTag(const std::string& tag) const {
    return std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) != IgnoreTag.end();
}

// Works in two passes: the first filters the raw hits and records their colliders, the second
// applies them from nearest to farthest. Handlers run only in the second pass, when the ray's
// results are complete.
bool AS_Bullet::processHits(bool first) {
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    if (!world) return false;

    engine::Vec3 origin, direction;
    float length = 0.0f;
    if (first) {
        direction = initialDirection;
        length = atLeastMinRay(FirstRaylength);
        // The launch ray runs forward from the muzzle; later rays look back over the path.
        origin = initialPosition;
    } else {
        const engine::Rigidbody* rb = body();
        direction = (rb ? rb->velocity() : transform().forward()).normalized();
        length = atLeastMinRay(runningmMagnitude);
        // Starts behind the bullet and ends at its present position. With 15.8 metres travelled
        // and the bullet at z = 100 flying along +z, the ray covers z = 84.2 to 100. Just after
        // launch it can start behind the muzzle; the alignment test below drops what it finds
        // there.
        origin = transform().position() - direction * length;
    }
    if (!usable(direction) || !origin.isFinite() || !initialPosition.isFinite()) {
        warnOnce("no direction or no finite position to cast its hit rays from; the rays are skipped");
        return false;
    }
    if (lineRenderer) drawDebugLine(origin, direction, length);

    world->raycastAll(origin, direction, length, m_hits, core::kBulletRayMask);

    m_accepted.clear();
    // Runs parallel to m_hits, index for index; entries of rejected hits stay empty.
    m_hitRefs.assign(m_hits.size(), {});
    const std::string& ownTag = object().tag();
    for (std::size_t i = 0; i < m_hits.size(); ++i) {
        const engine::RaycastHit& hit = m_hits[i];
        engine::Collider* collider = hit.collider;
        if (!collider) continue;
        // The angle is seen from the launch point, not from the bullet. For a launch at the origin
        // along +z, a hit at (1, 0, 1) gives 0.71 and is kept, one at (2, 0, 1) gives 0.45 and is
        // dropped. The negated comparison also drops NaN.
        if (!(dot((hit.point - initialPosition).normalized(), initialDirection) > kMinLaunchAlignment)) continue;
        const std::string& tag = collider->tag();
        if (ignoredTag(tag) || tag == ownTag) continue;
        const engine::Ref<engine::Collider> ref(collider);
        if (std::find(hittedList.begin(), hittedList.end(), ref) != hittedList.end()) continue;
        // Recorded on acceptance, not on processing. Stretch rays can overlap, since each is at
        // least 2 metres long, and this list keeps a collider from being taken again by the next
        // one.
        hittedList.push_back(ref);
        m_hitRefs[i] = ref;
        m_accepted.push_back(casthit{static_cast<int>(i), engine::distance(initialPosition, hit.point), collider->object().name()});
    }
    // Sorted by distance from the launch point; the stable sort leaves equal distances in the
    // order the ray returned them.
    std::stable_sort(m_accepted.begin(), m_accepted.end(),
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    bool processed = false;
    for (const casthit& candidate : m_accepted) {
        // hitcount runs over the bullet's whole life, so hits from earlier rays use up the same
        // allowance.
        if (hitcount >= HitCountMax || isDestroyed()) break;
        const auto index = static_cast<std::size_t>(candidate.index);
        // Gone since the ray was cast: destroyed earlier this frame, or by an earlier hit's handler.
        engine::Collider* collider = m_hitRefs[index].get();
        if (!collider) continue;
        processHit(m_hits[index], *collider, first, direction);
        processed = true;
    }
    // The hits' pointers are good for this frame only; nothing may read them later.
    m_hits.clear();
    // Reached once per bullet, because onPhysicsStep calls no more hit rays after destroyed is
    // set. The preset is told first, while the bullet still exists, and may itself remove it,
    // hence the second check.
    if (destroyed && !isDestroyed()) {
        if (AS_ActionPreset* preset = actionPreset.get(); preset && m_killCamera != core::KillCamera::Off)
            preset->OnBulletDestroy();
        if (!isDestroyed()) scene().destroy(object(), DestroyDuration);
    }
    return processed;
}

// Effects are created before the zone, damage and hit messages go out, because those handlers may
// destroy the target. Whatever is needed afterwards is held in handles or copied beforehand.
void AS_Bullet::processHit(const engine::RaycastHit& hit, engine::Collider& collider, bool first, engine::Vec3 direction) {
    (first ? firsthited : hited) = true;
    targetLocked.reset();
    // Read now, since the collider may be gone by the time the result is used at the end.
    const bool stops = std::find(DestroyerTag.begin(), DestroyerTag.end(), collider.tag()) != DestroyerTag.end();

    if (engine::Rigidbody* pushed = collider.attachedRigidbody())
        pushed->addForce(direction * static_cast<float>(HitForce));

    engine::SceneObject& target = collider.object();
    const engine::Ref<engine::SceneObject> targetRef(target);
    const engine::Quat facing = target.transform().rotation();
    engine::Ref<engine::SceneObject> impact, flow;
    float impactLife = kPlainEffectLife, flowLife = kPlainEffectLife;
    if (AS_BulletHiter* zone = target.getComponent<AS_BulletHiter>()) {
        const engine::Ref<AS_BulletHiter> zoneRef(zone);
        // Copied before OnHit, which may remove the zone; the timers below still need the values.
        impactLife = zone->ParticleLifeTime;
        flowLife = zone->ParticleParticleFlowLifeTime;
        // A zone without its own ParticleHit shows no impact effect; the bullet's ParticleHit is
        // used only for objects that have no zone.
        if (const engine::SceneObject* effect = zone->ParticleHit.get())
            impact = scene().instantiate(*effect, hit.point, facing);
        if (const engine::SceneObject* effect = zone->ParticleFlow.get())
            flow = scene().instantiate(*effect, transform().position(), facing, &object());
        if (AS_ActionPreset* preset = actionPreset.get(); preset && !firsthited && cameraFollows(*zone, hit.point))
            preset->TargetHited(*this, *zone, hit.point);
        // TargetHited may have removed the zone or the bullet, so both are checked again.
        if (zoneRef && !isDestroyed()) zone->OnHit(hit, *this);
    } else if (const engine::SceneObject* effect = ParticleHit.get()) {
        impact = scene().instantiate(*effect, hit.point, facing);
    }

    // Handlers run synchronously and may have removed the target or this bullet meanwhile.
    if (targetRef) target.sendMessageUpwards(DamageMethodName, static_cast<float>(Damage));
    if (!isDestroyed()) sendMessageUpwards(DoHitMethodName);

    if (engine::SceneObject* effect = impact.get()) {
        effect->transform().setForward(hit.normal);
        // The effect is attached only if the target survived the handlers; otherwise it stays
        // where it was created.
        if (engine::SceneObject* stuckTo = targetRef.get(); stuckTo && ParticleSticky) effect->setParent(stuckTo);
        scene().destroy(*effect, impactLife);
    }
    if (engine::SceneObject* effect = flow.get()) scene().destroy(*effect, flowLife);

    // Counted after the handlers, so they see the number of earlier hits. With DestroyWhenHit off,
    // HitCountMax at 10 and no stopping tag, the tenth hit brings the count to 10 and marks the
    // bullet destroyed.
    ++hitcount;
    if (DestroyWhenHit || hitcount >= HitCountMax || stops) destroyed = true;
}

void AS_Bullet::drawDebugLine(engine::Vec3 origin, engine::Vec3 direction, float length) {
    const engine::SceneObject* source = lineRenderer.get();
    if (!source) return;
    engine::SceneObject& line = scene().instantiate(*source);
    line.setName(engine::cat("laser ", length, " direction ", describeVector(direction)));
    if (auto* renderer = line.getComponent<engine::LineRenderer>()) renderer->positions = {origin, origin + direction * length};
    scene().destroy(line, kDebugLineLife);
}

// --- looking ahead ---------------------------------------------------------------------------

AS_BulletHiter* AS_Bullet::lookAheadZone(const engine::Collider& collider) const {
    const std::string& tag = collider.tag();
    if (ignoredTag(tag) || tag == object().tag()) return nullptr;
    // Null for a collider without a zone too. Callers skip such hits and go on, so a plain wall
    // does not hide a zone behind it.
    return collider.object().getComponent<AS_BulletHiter>();
}

bool AS_Bullet::cameraFollows(const AS_BulletHiter& zone, engine::Vec3 point) {
    if (m_killCamera == core::KillCamera::On) return true;
    // A zone with no RootObject is judged as its own target.
    const engine::SceneObject* root = zone.RootObject.get();
    return killCameraFollows(m_killCamera, scene().findComponent<mission::GameScript>(), root ? root : &zone.object(),
                             initialPosition, point);
}

void AS_Bullet::launchLookAhead() {
    // Only the camera hears of it: without a preset to tell, the ray would change nothing.
    if (!actionPreset || firsthited) return;
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    const engine::Vec3 origin = transform().position(), forward = transform().forward();
    // The negated comparison turns away a NaN length as well as a negative one.
    if (!world || !origin.isFinite() || !usable(forward) || !(DetectorLength >= 0.0f)) return;
    world->raycastAll(origin, forward, DetectorLength, m_hits, engine::kDefaultQueryMask);
    // Every qualifying hit is reported, and a report may remove a later one.
    m_hitRefs.clear();
    // All handles are made before the first report, while every collider pointer is still fresh
    // from the ray.
    for (const engine::RaycastHit& hit : m_hits) m_hitRefs.emplace_back(hit.collider);
    for (std::size_t i = 0; i < m_hits.size(); ++i) {
        const engine::Collider* collider = m_hitRefs[i].get();
        AS_BulletHiter* zone = collider ? lookAheadZone(*collider) : nullptr;
        if (!zone) continue;
        AS_ActionPreset* preset = actionPreset.get();
        if (!preset || isDestroyed()) return;
        // Called for each qualifying zone, so a target with several zones along the ray is
        // reported several times.
        if (!firsthited && cameraFollows(*zone, m_hits[i].point)) preset->FirstDetected(*this, *zone, m_hits[i].point);
    }
    m_hits.clear();
}

// Takes the first zone in the order the ray returned its hits, then stays off for the rest of the
// flight.
void AS_Bullet::runningLookAhead() {
    if (!actionPreset || firsthited || targetdetected) return;
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    const engine::Vec3 origin = transform().position(), forward = transform().forward();
    if (!world || !origin.isFinite() || !usable(forward) || !(RunningRaylength >= 0.0f)) return;
    world->raycastAll(origin, forward, RunningRaylength, m_hits, engine::kDefaultQueryMask);
    for (const engine::RaycastHit& hit : m_hits) {
        AS_BulletHiter* zone = hit.collider ? lookAheadZone(*hit.collider) : nullptr;
        if (!zone) continue;
        // Set before the camera option is asked, so a detection that cameraFollows refuses still
        // uses up the single chance.
        targetdetected = true;
        targetLocked.reset();
        // Copied because hit refers into m_hits, which is cleared before the preset runs.
        const engine::Vec3 point = hit.point;
        m_hits.clear();
        if (cameraFollows(*zone, point)) actionPreset->TargetDetected(*this, *zone, point);
        return;
    }
    m_hits.clear();
}

// Walks the arc in short straight rays until one meets a hit zone, then locks that object for
// homing and reports it to the preset.
void AS_Bullet::predictTrajectory() {
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    if (!world) return;
    const float speed = initialVelocity.length();
    if (!(speed > 0.0f) || !std::isfinite(speed) || !initialPosition.isFinite()) {
        warnOnce("no launch speed (MuzzleVelocity) to predict its arc from; no target is locked");
        return;
    }
    const engine::Vec3 g = world->gravity();
    // The fraction is cut off, so a DetectorLength below 1 gives no steps and no lock.
    const int steps = engine::truncToInt(DetectorLength);
    // One step is the time to fly one metre at the launch speed.
    const float dt = 1.0f / speed;
    engine::Vec3 p = initialPosition, v = initialVelocity;
    for (int i = 1; i <= steps; ++i) {
        // Exact for constant gravity because v is still the velocity at the start of the step. At
        // 100 m/s level flight and gravity 10, dt is 0.01 s: the first step falls 0.0005 metres,
        // the second 0.0015, together 0.002, which equals half of 10 times 0.02 squared.
        const engine::Vec3 next = p + v * dt + g * (0.5f * dt * dt);
        v += g * dt;
        world->raycastAll(p, next - p, 1.0f, m_hits, engine::kDefaultQueryMask);
        for (const engine::RaycastHit& hit : m_hits) {
            AS_BulletHiter* zone = hit.collider ? hit.collider->object().getComponent<AS_BulletHiter>() : nullptr;
            if (!zone) continue;
            engine::SceneObject& locked = hit.collider->object();
            const engine::Vec3 point = hit.point;
            m_hits.clear();
            // Locked whatever the camera option or preset says, so homing flies the same with the
            // kill camera on or off.
            targetLocked = locked;
            // Keeps the aim on the predicted hit point instead of the object's origin.
            targetLockedOffset = point - locked.transform().position();
            if (AS_ActionPreset* preset = actionPreset.get(); preset && !firsthited && cameraFollows(*zone, point))
                preset->FirstDetected(*this, *zone, point);
            return;
        }
        p = next;
    }
    m_hits.clear();
}

} // namespace game::weapon
