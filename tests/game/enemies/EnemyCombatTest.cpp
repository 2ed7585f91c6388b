// An engaged soldier: the raising, aiming and firing phases, the rate of fire their delayed calls
// give, the shot itself and what the detection volume does to the cycle.
#include "tests/game/enemies/EnemyRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace enemy_combat_test {

using enemy_test::Enemy;
using enemy_test::EnemyRig;
using enemy_test::Soldier;
using enemy_test::SoldierSetup;

/// The player's feet well inside a soldier's 6 m volume standing at the origin.
constexpr engine::Vec3 kInside{0.0f, 0.0f, 4.0f};
constexpr engine::Vec3 kOutside{0.0f, 0.0f, -60.0f};

/// Frames from the engagement to each shot, read off the player's health.
struct ShotLog {
    std::vector<int> frames;
    std::vector<int> damage;
};

ShotLog recordShots(EnemyRig& rig, int frames) {
    ShotLog log;
    int hp = rig.playerHP();
    for (int f = 1; f <= frames; ++f) {
        rig.frames(1);
        if (rig.playerHP() != hp) {
            log.frames.push_back(f);
            log.damage.push_back(hp - rig.playerHP());
            hp = rig.playerHP();
        }
    }
    return log;
}

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * EnemyRig::kFramesPerSecond)); }

/// Runs frames until the player is hurt (at most 3 s); true when he was.
bool untilShot(EnemyRig& rig) {
    const int hp = rig.playerHP();
    for (int f = 0; f < framesOf(3.0f); ++f) {
        rig.frames(1);
        if (rig.playerHP() < hp) return true;
    }
    return false;
}

/// A started soldier at the origin facing +Z; the player is outside his volume.
Soldier startedSoldier(EnemyRig& rig, SoldierSetup setup = {}) {
    Soldier s = rig.soldier(setup);
    rig.frames(2);
    return s;
}

/// Brings the player into the volume; the frame that delivers the entry has run on return.
void engage(EnemyRig& rig, const Soldier& s) {
    rig.placePlayer(kInside);
    rig.frames(1);
    ASSERT_TRUE(s.enemy->isStay);
}

// The late end calls of the raising phase keep restarting the first countdown for one more
// raising-clip length, so the first shot comes after twice the raising clip plus the aiming
// time; then a shot every firing clip plus aiming time. Each also costs a frame or two at the
// hand-overs (the countdown runs out in one frame, the shot is made in the next).
TEST(EnemyCombat, RateOfFireFollowsTheDelayedCallsAndTheDifficulty) {
    struct Case {
        int difficulty;
        float gunOn;
        float fire;
        float fireSpeed;
    };
    const Case cases[] = {
        {4, 0.5f, 0.4f, 1.0f},
        {1, 0.5f, 0.4f, 1.0f},
        {2, 0.3f, 0.2f, 1.0f},
        // Duration is length times speed: a 0.2 s clip at speed 2 holds the phase 0.4 s.
        {3, 0.5f, 0.2f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        EnemyRig rig;
        SoldierSetup setup;
        setup.difficulty = c.difficulty;
        setup.clips.gunOn = c.gunOn;
        setup.clips.fire = c.fire;
        setup.clips.fireSpeed = c.fireSpeed;
        Soldier s = startedSoldier(rig, setup);
        const float aim = Enemy::difficulty(c.difficulty).aimSeconds;
        engage(rig, s);

        const ShotLog shots = recordShots(rig, framesOf(2 * c.gunOn + aim + 3 * (c.fire * c.fireSpeed + aim) + 0.5f));
        ASSERT_GE(shots.frames.size(), 4u);
        const int first = framesOf(2 * c.gunOn + aim);
        EXPECT_GE(shots.frames[0], first);
        EXPECT_LE(shots.frames[0], first + 3);
        // Without the raising phase's late calls the shot would come a whole raising clip sooner.
        EXPECT_GT(shots.frames[0], framesOf(c.gunOn + aim) + 3);
        const int period = framesOf(c.fire * c.fireSpeed + aim);
        for (std::size_t i = 1; i < shots.frames.size(); ++i) {
            EXPECT_GE(shots.frames[i] - shots.frames[i - 1], period) << "shot " << i;
            EXPECT_LE(shots.frames[i] - shots.frames[i - 1], period + 3) << "shot " << i;
        }
        for (int d : shots.damage) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 9);
        }
    }
}

// With aiming shorter than the firing clip, the end calls left over from one firing phase end
// the next one before it has made its shot: every shot then costs a second aiming.
TEST(EnemyCombat, LateFiringCallsCostAnAimingWhenTheFireClipOutlastsTheAim) {
    EnemyRig rig;
    SoldierSetup setup;
    setup.difficulty = 4;
    setup.clips.fire = 0.8f;
    Soldier s = startedSoldier(rig, setup);
    engage(rig, s);
    const ShotLog shots = recordShots(rig, framesOf(6.0f));
    ASSERT_GE(shots.frames.size(), 3u);
    const int period = framesOf(0.8f + 2 * 0.5f);
    for (std::size_t i = 1; i < shots.frames.size(); ++i) {
        EXPECT_GE(shots.frames[i] - shots.frames[i - 1], period) << "shot " << i;
        EXPECT_LE(shots.frames[i] - shots.frames[i - 1], period + 3) << "shot " << i;
    }
}

// Poses and muzzle flash through one cycle: raising and aiming keep the flash off (even when
// something left it on), firing turns it on.
TEST(EnemyCombat, PhasesPlayTheirPosesAndSwitchTheMuzzle) {
    EnemyRig rig;
    SoldierSetup setup;
    setup.difficulty = 4;
    Soldier s = startedSoldier(rig, setup);
    Enemy& e = *s.enemy;
    EXPECT_FALSE(e.isGunOn);
    s.muzzle->setActive(true);
    engage(rig, s);

    EXPECT_TRUE(e.isGunOn);
    EXPECT_FALSE(s.muzzle->activeSelf()) << "raising";
    EXPECT_TRUE(s.poses->isPlaying("GunOn"));
    rig.frames(framesOf(0.5f));
    EXPECT_FALSE(e.isGunOn);
    EXPECT_TRUE(e.isShooting);
    EXPECT_TRUE(e.isShootIdle);
    rig.frames(5);
    EXPECT_TRUE(s.poses->isPlaying("AimStraight"));
    EXPECT_FALSE(s.muzzle->activeSelf()) << "aiming";
    EXPECT_FLOAT_EQ(e.isShootingRate, e.startRate) << "the raising phase's late calls restart the countdown";

    // To the shot: the flash comes on with the firing pose.
    ASSERT_TRUE(untilShot(rig));
    EXPECT_TRUE(e.isShootFire);
    EXPECT_TRUE(e.isShellBuild);
    EXPECT_TRUE(s.muzzle->activeSelf()) << "firing";
    EXPECT_TRUE(s.poses->isPlaying("FireGun"));
    rig.frames(framesOf(0.2f));
    EXPECT_TRUE(s.muzzle->activeSelf()) << "still firing";
    const int hp = rig.playerHP();
    rig.frames(framesOf(0.3f));
    EXPECT_EQ(rig.playerHP(), hp) << "one shot per firing phase";
    EXPECT_TRUE(e.isShootIdle);
    EXPECT_FALSE(e.isShootFire);
    EXPECT_FALSE(e.isShellBuild);
    EXPECT_FALSE(s.muzzle->activeSelf()) << "aiming again";
}

// The shot: the gunshot at the case port at 0.5 to 0.9 volume, a case thrown out that is gone
// 2 s later, and the player hurt.
TEST(EnemyCombat, EachShotSoundsThrowsACaseAndHurtsThePlayer) {
    EnemyRig rig;
    SoldierSetup setup;
    setup.difficulty = 4;
    Soldier s = startedSoldier(rig, setup);
    engage(rig, s);
    ASSERT_TRUE(untilShot(rig));

    const std::vector<engine::SceneObject*> sounds = rig.objectsNamed("One shot audio");
    ASSERT_EQ(sounds.size(), 1u);
    const auto* source = sounds[0]->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, rig.shot);
    EXPECT_GE(source->volume, 0.5f);
    EXPECT_LE(source->volume, 0.9f);
    const engine::Vec3 port = s.shellSpawn->transform().position();
    EXPECT_NEAR(distance(sounds[0]->transform().position(), port), 0.0f, 1e-4f);

    const std::vector<engine::SceneObject*> cases = rig.objectsNamed("Shell(Clone)");
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_LT(distance(cases[0]->transform().position(), port), 0.2f) << "thrown from the port";
    engine::Ref<engine::SceneObject> spent = cases[0];
    rig.frames(framesOf(1.0f));
    ASSERT_TRUE(spent);
    EXPECT_GT(dot(spent->transform().position() - port, s.shellSpawn->transform().right()), 0.0f)
        << "pushed out to the port's right";
    rig.frames(framesOf(1.0f) + 1);
    EXPECT_FALSE(spent) << "removed 2 s after the shot";
}

// Missing pieces of the shot: without a case template the shot is still made; without the
// port there is neither sound nor case, and still the hit.
TEST(EnemyCombat, AShotWithoutCaseOrPortStillHits) {
    struct Case {
        const char* what;
        bool shell;
        bool shellSpawn;
        std::size_t sounds;
    };
    for (const Case& c : {Case{"no case template", false, true, 1}, Case{"no port", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        EnemyRig rig;
        SoldierSetup setup;
        setup.difficulty = 4;
        setup.shell = c.shell;
        setup.shellSpawn = c.shellSpawn;
        Soldier s = startedSoldier(rig, setup);
        engage(rig, s);
        ASSERT_TRUE(untilShot(rig));
        EXPECT_TRUE(rig.objectsNamed("Shell(Clone)").empty());
        EXPECT_EQ(rig.objectsNamed("One shot audio").size(), c.sounds);
    }
}

// Only the player's and the walking soldiers' tags engage; anything else entering is ignored.
TEST(EnemyCombat, DetectionVolumeReactsToPlayerTagsOnly) {
    for (const std::string tag : {"Player", "Soldier_walk", "Untagged", "Enemy"}) {
        SCOPED_TRACE(tag);
        EnemyRig rig({.player = false});
        Soldier s = startedSoldier(rig);
        engine::SceneObject& visitor = rig.h.scene().createObject("Visitor");
        visitor.setTag(tag);
        visitor.setLayer(EnemyRig::kPlayerLayer);
        visitor.transform().setPosition(kInside);
        auto* capsule = visitor.addComponent<engine::CharacterController>();
        capsule->center = {0.0f, 0.9f, 0.0f};
        rig.frames(2);
        const bool engages = tag == "Player" || tag == "Soldier_walk";
        EXPECT_EQ(s.enemy->isStay, engages);
        EXPECT_EQ(s.enemy->isGunOn, engages);
        visitor.transform().setPosition(kOutside);
        rig.frames(2);
        EXPECT_FALSE(s.enemy->isStay);
    }
}

// Leaving mid-cycle returns him to patrol with the cycle's flags kept; a fresh entry raises the
// rifle again, so the next shot waits for a whole raising.
TEST(EnemyCombat, LeavingAndReenteringRaisesTheRifleAgain) {
    EnemyRig rig;
    SoldierSetup setup;
    setup.difficulty = 4;
    setup.waypoints = {{0.0f, 0.0f, -20.0f}};
    Soldier s = startedSoldier(rig, setup);
    Enemy& e = *s.enemy;
    engage(rig, s);
    rig.seconds(1.2f);
    ASSERT_TRUE(e.isShooting);
    ASSERT_TRUE(e.isShootIdle) << "aiming";
    const int hp = rig.playerHP();

    rig.placePlayer(kOutside);
    rig.frames(1);
    EXPECT_FALSE(e.isStay);
    EXPECT_TRUE(e.isShooting) << "the cycle's flags are kept";
    EXPECT_TRUE(e.isShootIdle);
    const float countdown = e.isShootingRate;
    rig.frames(5);
    EXPECT_FLOAT_EQ(e.isShootingRate, countdown) << "patrol does not aim";

    rig.placePlayer(kInside);
    rig.frames(1);
    EXPECT_TRUE(e.isStay);
    EXPECT_TRUE(e.isGunOn) << "raising again";
    EXPECT_TRUE(s.poses->isPlaying("GunOn"));
    // The old countdown had at most 0.5 s left; a fresh raising puts the shot 1.5 s off.
    rig.seconds(1.2f);
    EXPECT_EQ(rig.playerHP(), hp) << "no shot before the rifle is up and aimed";
    rig.seconds(0.5f);
    EXPECT_LT(rig.playerHP(), hp);
}

// The stay callback alone (the mission-over sensor cleared the engagement between two steps)
// engages him again with the phase he was in: no second raising.
TEST(EnemyCombat, StayingInsideResumesTheOldPhase) {
    EnemyRig rig;
    SoldierSetup setup;
    setup.difficulty = 1;
    Soldier s = startedSoldier(rig, setup);
    Enemy& e = *s.enemy;
    engage(rig, s);
    rig.seconds(1.2f);
    ASSERT_TRUE(e.isShootIdle);
    const float countdown = e.isShootingRate;

    e.isStay = false;
    e.isGunOn = false;
    rig.frames(1);
    EXPECT_TRUE(e.isStay) << "set again by the stay callback";
    EXPECT_FALSE(e.isGunOn) << "staying does not raise the rifle";
    EXPECT_TRUE(e.isShootIdle);
    EXPECT_LT(e.isShootingRate, countdown) << "the countdown went on";
}

// Lowering (only level data sets it): the lowering pose, the flash off, and its end call (the
// firing phase's, as it always was) leaves him in the aiming flag with no cycle running.
TEST(EnemyCombat, LoweringPlaysItsPoseAndEndsThroughTheFiringCall) {
    EnemyRig rig;
    Soldier s = startedSoldier(rig);
    Enemy& e = *s.enemy;
    e.isStay = true;
    e.isGunOff = true;
    s.muzzle->setActive(true);
    rig.frames(1);
    EXPECT_FALSE(s.muzzle->activeSelf());
    EXPECT_TRUE(s.poses->isPlaying("GunOff"));
    EXPECT_FALSE(e.isShootIdle);
    rig.seconds(0.5f);
    EXPECT_TRUE(e.isShootIdle) << "functionIsShootingFire ran";
    EXPECT_FALSE(e.isShooting);
    EXPECT_FALSE(e.isGunOn);

    // A clip's event may end the lowering properly.
    e.isShootFire = true;
    e.isShooting = true;
    e.isGunOn = true;
    e.functionGunOffFinish();
    EXPECT_FALSE(e.isGunOn || e.isShooting || e.isShootIdle || e.isShootFire);
    EXPECT_FLOAT_EQ(e.isShootingRate, e.startRate);
}

// Facing the player already, he leaves his pose alone (the physics re-places everything on a
// soldier whose pose changed); once the player moves he turns again.
TEST(EnemyCombat, AFacingSoldierKeepsHisPoseUntilThePlayerMoves) {
    EnemyRig rig;
    Soldier s = startedSoldier(rig);
    engage(rig, s);
    rig.frames(2);
    const std::uint64_t version = s.root->transform().poseVersion();
    rig.frames(10);
    EXPECT_EQ(s.root->transform().poseVersion(), version);
    rig.placePlayer({2.0f, 0.0f, 4.0f});
    rig.frames(1);
    EXPECT_NE(s.root->transform().poseVersion(), version);
    EXPECT_GT(s.forward().x, 0.0f) << "turning toward him";
}

// He faces the object named "Player", else the one named "Soldier", else his last aim point,
// and follows the object as it moves, is switched off or is renamed. Whatever he faces, the
// shot hits the object tagged "Player".
TEST(EnemyCombat, AimsAtPlayerThenSoldierThenTheLastPointAndAlwaysHitsThePlayer) {
    EnemyRig rig({.player = false});
    SoldierSetup setup;
    setup.difficulty = 4;
    Soldier s = startedSoldier(rig, setup);
    Enemy& e = *s.enemy;
    engine::Scene& scene = rig.h.scene();
    // The health is on an object tagged "Player" but not named so.
    engine::SceneObject& hero = scene.createObject("Hero");
    hero.setTag("Player");
    hero.transform().setPosition({30.0f, 0.0f, 0.0f});
    auto* health = hero.addComponent<game::mission::playerDamageControl>();
    e.playersTrans = {-10.0f, 0.0f, 0.0f};
    e.isStay = true;
    e.isGunOn = true;
    rig.seconds(2.0f);
    EXPECT_EQ(e.playersTrans, (engine::Vec3{-10.0f, 0.0f, 0.0f})) << "kept with nobody to face";
    EXPECT_LT(s.forward().x, -0.99f) << "faces the kept point";
    EXPECT_LT(health->playerHP, 100) << "the shot hits the Player-tagged object";

    engine::SceneObject& standIn = scene.createObject("Soldier");
    standIn.transform().setPosition({0.0f, 5.0f, 20.0f});
    rig.frames(1);
    EXPECT_EQ(e.playersTrans, (engine::Vec3{0.0f, s.position().y, 20.0f})) << "at his own height";

    engine::SceneObject& player = scene.createObject("Player");
    player.transform().setPosition({20.0f, 0.0f, 0.0f});
    standIn.setActive(false);
    rig.frames(1);
    EXPECT_NEAR(e.playersTrans.x, 20.0f, 1e-5f) << "the Player is preferred once the Soldier is gone";
    player.transform().setPosition({20.0f, 0.0f, 10.0f});
    rig.frames(1);
    EXPECT_NEAR(e.playersTrans.z, 10.0f, 1e-5f) << "follows the player as he moves";
    rig.seconds(2.0f);
    EXPECT_GT(dot(s.forward(), engine::Vec3{2.0f, 0.0f, 1.0f}.normalized()), 0.999f);
    EXPECT_NEAR(s.forward().y, 0.0f, 1e-5f) << "turns about the vertical only";

    player.setName("Someone");
    standIn.setActive(true);
    rig.frames(1);
    EXPECT_NEAR(e.playersTrans.z, 20.0f, 1e-5f) << "renamed: no longer the Player";
    scene.destroy(standIn);
    rig.frames(1);
    player.transform().setPosition({-5.0f, 0.0f, -5.0f});
    rig.frames(1);
    EXPECT_NEAR(e.playersTrans.z, 20.0f, 1e-5f) << "nobody left: the last point stays";

    // No "Player"-tagged health at all: the cycle goes on, shots and all.
    scene.destroy(hero);
    rig.seconds(2.0f);
    EXPECT_FALSE(rig.objectsNamed("Shell(Clone)").empty());
}

} // namespace enemy_combat_test
