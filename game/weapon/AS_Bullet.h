#pragma once

#include "engine/core/Vec.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "game/core/ComfortSettings.h"
#include "game/core/SceneNames.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game::weapon {

class AS_ActionPreset;
class AS_BulletHiter;

/// One accepted ray hit, before the hits of a ray are put in order.
struct casthit {
    /// Position in the raw ray result.
    int index = 0;
    /// Metres from the launch point to the hit point.
    float distance = 0.0f;
    /// The hit object's name.
    std::string name;
};

/// The rifle's bullet. It flies as a fast rigid body but finds what it hits with rays: the
/// launch ray from the muzzle, then each physics step a ray over the stretch flown since the
/// last one. Hits are taken nearest first, each collider once; every hit object gets the
/// damage message, hit zones add their own behaviour. Look-ahead rays (and, for a bullet with
/// gravity, a prediction of its arc) find targets early for the bullet-time camera, whose
/// preset hears the bullet's launch, detections, hit and end.
class AS_Bullet : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AS_Bullet>& type);

    /// Every collision layer except 2, 4, 26, 27 and 29: the layers hit rays see.
    static constexpr std::int32_t ignoreWalkThru = -738197525;

    /// Impact effect for hit objects without a hit zone.
    engine::Ref<engine::SceneObject> ParticleHit;
    /// Impact effects stick to the hit object.
    bool ParticleSticky = false;
    /// Steer at the target the arc prediction locked.
    bool Homing = true;
    int Damage = 10;
    std::string DamageMethodName = "ApplyDamage";
    std::string DoHitMethodName = "DoHit";
    /// Metres per second.
    float MuzzleVelocity = 790.0f;
    /// Seconds after the first update before the bullet is removed.
    float LifeTime = 3.0f;
    /// Seconds between the hit that stops the bullet and its removal.
    float DestroyDuration = 2.0f;
    /// Push given to a hit rigid body; also the velocity scale handed to the damage.
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    /// Metres of the look-ahead ray cast each physics step.
    float RunningRaylength = 40.0f;
    /// Metres of the launch ray (at least 2 are cast).
    float FirstRaylength = 20.0f;
    /// Metres of the launch look-ahead; also the number of one-metre steps of the arc prediction.
    float DetectorLength = 2000.0f;
    /// Colliders with these tags are never hit.
    std::vector<std::string> IgnoreTag{"Player"};
    /// Colliders with these tags always stop the bullet.
    std::vector<std::string> DestroyerTag{std::string(core::kTagScene)};
    /// A debug line template drawn along every hit ray when set.
    engine::Ref<engine::SceneObject> lineRenderer;
    float HitDistance = 0.0f;
    /// A per-step ray has hit something.
    bool hited = false;
    /// The launch ray has hit something.
    bool firsthited = false;
    /// Marked for removal: no more rays.
    bool destroyed = false;
    /// The bullet-time style following this bullet, from the scene's action camera.
    engine::Ref<AS_ActionPreset> actionPreset;
    /// Where the shot started: hit zones measure their distances from here.
    engine::Vec3 pointShoot;
    /// Origin of the launch ray and of every distance and direction test.
    engine::Vec3 initialPosition;
    engine::Vec3 initialVelocity;
    /// Unit launch direction.
    engine::Vec3 initialDirection;
    /// Every collider already hit; none is hit twice.
    std::vector<engine::Ref<engine::Collider>> hittedList;
    /// The hit zone's object the arc prediction locked onto.
    engine::Ref<engine::SceneObject> targetLocked;
    /// The predicted hit point relative to `targetLocked`.
    engine::Vec3 targetLockedOffset;
    /// Metres flown during the last physics step (0.2 when it did not move).
    float runningmMagnitude = 0.0f;
    /// Position at the end of the last physics step.
    engine::Vec3 latestPosition;
    int hitcount = 0;
    /// The running look-ahead has reported its one detection.
    bool targetdetected = false;

    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;
    void onPhysicsStep() override;

private:
    /// Casts the launch ray (`first`) or the ray over the last stretch and processes its hits;
    /// true when at least one was processed.
    bool processHits(bool first);
    void launchLookAhead();
    void runningLookAhead();
    void predictTrajectory();

    /// One accepted hit of the ray along `direction`: push, effects, zone, messages, count.
    void processHit(const engine::RaycastHit& hit, engine::Collider& collider, bool first, engine::Vec3 direction);
    /// The look-ahead filter: a hit zone on a collider whose tag is neither ignored nor ours.
    AS_BulletHiter* lookAheadZone(const engine::Collider& collider) const;
    bool ignoredTag(const std::string& tag) const;
    void drawDebugLine(engine::Vec3 origin, engine::Vec3 direction, float length);
    /// The one warning a broken bullet (no speed, no direction, nowhere) gives.
    void warnOnce(const char* what);
    engine::Rigidbody* body() const;
    /// The player's kill-camera option lets the camera follow this shot at `zone`.
    bool cameraFollows(const AS_BulletHiter& zone, engine::Vec3 point);

    // Reused between steps so a bullet in flight allocates nothing.
    std::vector<engine::RaycastHit> m_hits;
    std::vector<casthit> m_accepted;
    // Handles to the colliders of m_hits: a hit handler may destroy what a later hit of the
    // same ray names, and the raw pointers cannot tell.
    std::vector<engine::Ref<engine::Collider>> m_hitRefs;
    engine::Ref<engine::Rigidbody> m_body;
    bool m_warned = false;
    core::KillCamera m_killCamera = core::KillCamera::On;
};

} // namespace game::weapon
