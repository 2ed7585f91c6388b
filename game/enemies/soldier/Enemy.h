#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AnimationPlayer;
class CharacterController;
class Collider;
class Transform;
} // namespace engine

namespace game::mission {
class playerDamageControl;
}

namespace game::enemies::soldier {

/// An enemy soldier's behaviour, on the soldier's root object beside its character controller,
/// its detection trigger and its DamageManager. Left alone it patrols its waypoints, running to
/// one or standing idle and deciding again every 100 to 499 frames. Once the player is inside
/// its detection volume (or the alert sensor felt a bullet pass) it is engaged: it stands, faces
/// the player, raises its rifle and then aims for its difficulty's time and fires, over and
/// over; every shot hits.
///
/// The phases end through delayed calls that each frame of a phase schedules anew and that are
/// never cancelled, so the late ones spill into the next phase: that timing is the soldier's
/// rate of fire, and it is kept as it is.
class Enemy : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Enemy>& type);

    // --- fields, in the order level data lists them ------------------------------------------
    /// 1 to 4; anything else plays as 1. Sets hit points, kill score and aiming time at start.
    int diffuclty = 1;
    float GravityMult = 1.0f;
    /// How fast the running direction turns toward the waypoint, per second.
    float Slip = 10.0f;
    /// Vertical speed; grows while not grounded and is kept on landing.
    float fallvelocity = 0.0f;
    /// The running direction; its vertical part carries the fall.
    engine::Vec3 moveDirection;
    engine::AudioClipRef fireSound;
    /// The node whose animation player plays the poses; the soldier itself when empty.
    engine::Ref<engine::Transform> Myself;
    /// Running speed, metres per second. It scales the fall as well.
    float Speed = 3.0f;
    /// Carried by the level data; not played.
    std::vector<engine::AudioClipRef> footstepSound;
    /// The patrol waypoints. Level data or the spawner gives at least one; with none the
    /// soldier stands where it is.
    std::vector<engine::Ref<engine::Transform>> targetPositionList;
    /// The current waypoint, at the soldier's own height.
    engine::Vec3 targetPosition;
    /// Frames left until the next patrol decision.
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    std::string ShootingFire = "FireGun";
    std::string ShootingIdle = "AimStraight";
    std::string GunOn = "GunOn";
    std::string GunOff = "GunOff";
    /// Patrol choice: 0 runs to the waypoint, 1 stands idle; a runner who reaches his waypoint
    /// (within 0.3 m) stands until his next decision.
    int state = 0;
    /// The last aim point: the player's horizontal position at the soldier's height.
    engine::Vec3 playersTrans;
    engine::Ref<engine::CharacterController> characterController;
    /// The muzzle flash, switched on while firing.
    engine::Ref<engine::SceneObject> muzzle;
    /// Engaged: stands and faces the player.
    bool isStay = false;
    /// Carried by the level data; not used.
    float isGunOnTime = 0.3f;
    /// Raising the rifle.
    bool isGunOn = false;
    /// Aiming countdown, seconds.
    float isShootingRate = 1.5f;
    /// Aiming time per shot, seconds; set from the difficulty at start.
    float startRate = 1.5f;
    bool isShooting = false;
    bool isShootIdle = false;
    bool isShootFire = false;
    /// Carried by the level data; not used.
    float isGunOffTime = 0.3f;
    /// Lowering the rifle; only level data sets it.
    bool isGunOff = false;
    /// This firing phase's shot has been made.
    bool isShellBuild = false;
    /// Spent case template thrown out at each shot; may be empty.
    engine::Ref<engine::SceneObject> Shell;
    /// Where cases fly out and the gunshot sounds.
    engine::Ref<engine::Transform> ShellSpawn;
    /// Extra reach of the ground probe, metres.
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    // --- operations ---------------------------------------------------------------------------
    /// The rifle is up: the shooting cycle starts with a full aiming countdown.
    void functionGunOnFinish();
    /// A firing phase is over: back to aiming, ready for the next shot.
    void functionIsShootingFire();
    /// The rifle is down (level data's clips may call it): no phase at all.
    void functionGunOffFinish();
    /// Touched ground in the last move, or something solid lies just below.
    bool GroundChecking();

    void onFirstUpdate() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerLeave(engine::Collider& other) override;

    /// Hit points, kill score and aiming time of one difficulty (outside 1..4 reads as 1).
    struct Difficulty {
        int hp;
        int score;
        float aimSeconds;
    };
    static Difficulty difficulty(int level);

private:
    void patrol(float dt);
    void engaged(float dt);
    void turnToward(engine::Vec3 point, float dt);
    void fire();
    void setMuzzle(bool on);
    void crossFadeTo(const std::string& clip, float fadeSeconds);
    /// A pose clip's duration as the phase timing reads it: length times playback speed.
    float clipDuration(const std::string& clip) const;
    engine::AnimationPlayer* poses() const;
    static bool isPlayerTag(const engine::Collider& other);
    /// A live waypoint drawn at random, or null when none is left.
    const engine::Transform* pickWaypoint();
    /// The object the engaged soldier faces: the one named "Player", else the one named
    /// "Soldier"; kept between frames while it still qualifies.
    engine::SceneObject* aimObject();
    /// The health of the object tagged "Player", which every shot hits.
    mission::playerDamageControl* playerHealth();

    mutable engine::Ref<engine::AnimationPlayer> m_poses;
    engine::Ref<engine::SceneObject> m_aimObject;
    /// m_aimObject was found by the name "Player" (else by "Soldier").
    bool m_aimIsPlayer = false;
    engine::Ref<engine::SceneObject> m_playerObject;
};

} // namespace game::enemies::soldier
