// A soldier left alone: his start, patrol decisions, running and standing, falling and the
// ground check, and level data that gives him nowhere to go.
#include "engine/core/Log.h"
#include "tests/game/enemies/EnemyRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace enemy_patrol_test {

using enemy_test::Enemy;
using enemy_test::EnemyRig;
using enemy_test::Soldier;
using enemy_test::SoldierSetup;

float horizontalDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(EnemyStart, DifficultySetsHitPointsScoreAndAimingTime) {
    struct Case {
        int difficulty;
        int hp;
        int score;
        float aim;
    };
    const Case cases[] = {{1, 100, 10, 1.5f}, {2, 200, 20, 1.0f}, {3, 250, 30, 0.75f}, {4, 320, 40, 0.5f},
                          {0, 100, 10, 1.5f}, {5, 100, 10, 1.5f}, {-3, 100, 10, 1.5f}};
    EnemyRig rig;
    std::vector<Soldier> soldiers;
    for (const Case& c : cases) {
        SoldierSetup setup;
        setup.difficulty = c.difficulty;
        setup.feet = {10.0f * static_cast<float>(soldiers.size()), 0.0f, 0.0f};
        soldiers.push_back(rig.soldier(setup));
        // What the spawner or level data left there is replaced.
        soldiers.back().damage->hp = 7;
        soldiers.back().damage->Score = 7;
        soldiers.back().enemy->isShootingRate = 9.0f;
    }
    rig.frames(1);
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        EXPECT_EQ(soldiers[i].damage->hp, c.hp);
        EXPECT_EQ(soldiers[i].damage->Score, c.score);
        EXPECT_FLOAT_EQ(soldiers[i].enemy->startRate, c.aim);
        EXPECT_FLOAT_EQ(soldiers[i].enemy->isShootingRate, c.aim);
        const Enemy::Difficulty d = Enemy::difficulty(c.difficulty);
        EXPECT_EQ(d.hp, c.hp);
        EXPECT_EQ(d.score, c.score);
        EXPECT_FLOAT_EQ(d.aimSeconds, c.aim);
    }
}

// Myself empty: the soldier's own node and player. Set: the poses play on that node's player
// and the soldier's own is left alone. The idle pose waits for a clip already playing to end.
TEST(EnemyStart, PosesPlayOnMyselfAndIdleIsQueued) {
    EnemyRig rig;
    Soldier own = rig.soldier({.name = "Own", .waypoints = {{0.0f, 0.0f, 20.0f}}});
    rig.frames(1);
    EXPECT_EQ(own.enemy->Myself.get(), &own.root->transform());
    EXPECT_EQ(own.enemy->characterController.get(), own.controller);
    EXPECT_TRUE(own.poses->isPlaying(own.enemy->state == 0 ? "Run" : "Idle"));

    Soldier other = rig.soldier({.name = "Other", .feet = {10.0f, 0.0f, 0.0f}, .waypoints = {{10.0f, 0.0f, 20.0f}}});
    engine::SceneObject& figure = rig.h.scene().createObject("Figure", other.root);
    auto* figurePoses = figure.addComponent<engine::AnimationPlayer>();
    figurePoses->playAutomatically = false;
    for (const char* clip : {"Run", "Idle", "FireGun", "AimStraight", "GunOn", "GunOff"})
        figurePoses->addClip({clip, 0.5f, 1.0f, engine::WrapMode::Once, 0, {}});
    other.poses->stop();
    other.enemy->Myself = &figure.transform();
    rig.frames(1);
    EXPECT_TRUE(figurePoses->isPlaying(other.enemy->state == 0 ? "Run" : "Idle"));
    EXPECT_FALSE(other.poses->isPlaying()) << "the root's player is not Myself's";

    // Engaged from the first frame with no phase, so no pose of his own replaces the clip
    // already playing: the idle queued at start waits for it to end.
    Soldier queued = rig.soldier({.name = "Queued", .feet = {20.0f, 0.0f, 0.0f}});
    queued.enemy->isStay = true;
    queued.poses->stop();
    queued.poses->play("GunOff");
    rig.frames(1);
    EXPECT_TRUE(queued.poses->isPlaying("GunOff"));
    EXPECT_FALSE(queued.poses->isPlaying("Idle"));
    rig.seconds(0.6f);
    EXPECT_FALSE(queued.poses->isPlaying("GunOff"));
    EXPECT_TRUE(queued.poses->isPlaying("Idle")) << "queued at start";
}

// A decision every 100 to 499 frames: a random waypoint, uniformly; running or standing, each
// about half the time. Between decisions the countdown loses one a frame, whatever the frame time.
TEST(EnemyPatrol, DecisionsCountFramesAndDrawWaypointsAndStatesUniformly) {
    EnemyRig rig;
    const std::vector<engine::Vec3> points = {{-10.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 12.0f}, {10.0f, 0.0f, 10.0f}};
    Soldier s = rig.soldier({.waypoints = points});
    Enemy& e = *s.enemy;
    rig.frames(1);
    ASSERT_GE(e.timethink, 100);
    ASSERT_LT(e.timethink, 500);
    const int countdown = e.timethink;
    const engine::Vec3 target = e.targetPosition;
    rig.frames(countdown);
    EXPECT_EQ(e.timethink, 0) << "one a frame";
    EXPECT_EQ(e.targetPosition.x, target.x) << "no new decision yet";

    int picks[3] = {0, 0, 0};
    int states[2] = {0, 0};
    int minThink = 1000;
    int maxThink = 0;
    constexpr int kDecisions = 600;
    for (int i = 0; i < kDecisions; ++i) {
        e.timethink = 0;
        rig.frames(1);
        minThink = std::min(minThink, e.timethink);
        maxThink = std::max(maxThink, e.timethink);
        ASSERT_TRUE(e.state == 0 || e.state == 1);
        ++states[e.state];
        for (int p = 0; p < 3; ++p)
            picks[p] += std::fabs(e.targetPosition.x - points[static_cast<std::size_t>(p)].x) < 1e-4f;
    }
    EXPECT_GE(minThink, 100);
    EXPECT_LE(maxThink, 499);
    EXPECT_LT(minThink, 130) << "the whole range is drawn";
    EXPECT_GT(maxThink, 470);
    EXPECT_EQ(picks[0] + picks[1] + picks[2], kDecisions);
    for (int p : picks) EXPECT_GT(p, kDecisions / 3 - 60);
    for (int n : states) EXPECT_GT(n, kDecisions / 2 - 60);
}

// Running (state 0): toward the waypoint at Speed, turning to face it; standing (state 1):
// stays put, keeps his heading. The waypoint's height never tilts him.
TEST(EnemyPatrol, RunsToTheWaypointOrStands) {
    EnemyRig rig;
    Soldier s = rig.soldier({.speed = 2.5f, .waypoints = {{20.0f, 3.0f, 0.0f}}});
    Enemy& e = *s.enemy;
    rig.frames(1);
    e.state = 0;
    e.timethink = 1000;
    const engine::Vec3 start = s.position();
    rig.seconds(2.0f);
    EXPECT_TRUE(s.poses->isPlaying("Run"));
    EXPECT_GT(s.position().x - start.x, 3.5f) << "about 2.5 m/s once turned";
    EXPECT_LT(s.position().x - start.x, 5.0f + 1e-3f);
    EXPECT_NEAR(s.position().y, 0.0f, 0.05f) << "on the ground";
    EXPECT_GT(s.forward().x, 0.99f) << "faces the waypoint";
    EXPECT_NEAR(s.forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(e.targetPosition.y, s.position().y, 1e-3f) << "the waypoint at his own height";

    e.state = 1;
    rig.frames(1);
    const engine::Vec3 stop = s.position();
    const engine::Quat heading = s.root->transform().rotation();
    rig.seconds(1.0f);
    EXPECT_TRUE(s.poses->isPlaying("Idle"));
    EXPECT_EQ(e.moveDirection.x, 0.0f);
    EXPECT_EQ(e.moveDirection.z, 0.0f);
    EXPECT_LT(horizontalDistance(s.position(), stop), 1e-4f);
    EXPECT_GT(engine::dot(heading, s.root->transform().rotation()), 0.9999f) << "already facing it";
}

// A runner who reaches his waypoint stands there (idle clip) with a steady heading until his
// next decision, however long that is; the next decision to run sends him on.
TEST(EnemyPatrol, StandsAtHisWaypointUntilHisNextDecision) {
    EnemyRig rig;
    Soldier s = rig.soldier({.speed = 3.0f, .waypoints = {{4.0f, 0.0f, 3.0f}}});
    Enemy& e = *s.enemy;
    rig.frames(1);
    e.state = 0;
    e.timethink = 100000;
    rig.seconds(4.0f);
    EXPECT_LT(horizontalDistance(s.position(), {4.0f, 0.0f, 3.0f}), 0.3f);
    EXPECT_EQ(e.state, 1);
    const engine::Vec3 stop = s.position();
    const engine::Quat heading = s.root->transform().rotation();
    for (int i = 0; i < 20; ++i) {
        rig.frames(5);
        ASSERT_TRUE(s.poses->isPlaying("Idle"));
        ASSERT_LT(horizontalDistance(s.position(), stop), 1e-3f) << "no jogging on the spot";
        ASSERT_GT(std::fabs(engine::dot(heading, s.root->transform().rotation())), 0.9999f) << "no heading swings";
    }
    // A new waypoint and a decision to run: he goes again.
    s.waypoints[0]->transform().setPosition({4.0f, 0.0f, 13.0f});
    e.timethink = 0;
    for (int tries = 0; tries < 50 && e.state != 0; ++tries) {
        e.timethink = 0;
        rig.frames(1);
    }
    ASSERT_EQ(e.state, 0);
    e.timethink = 100000;
    rig.seconds(1.0f);
    EXPECT_TRUE(s.poses->isPlaying("Run"));
    EXPECT_GT(s.position().z - stop.z, 1.5f);
}

// Off a 6 m ledge: the fall speed grows by 90 m/s^2 whatever his Speed, but the fall moves him
// Speed times as far, so a faster soldier lands sooner. Once down, the fall speed is kept.
TEST(EnemyPatrol, FallsFasterTheHigherHisSpeedAndKeepsTheFallSpeedOnLanding) {
    std::vector<int> airborne;
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(speed);
        EnemyRig rig;
        engine::SceneObject& ledge = rig.h.scene().createObject("Ledge");
        ledge.transform().setPosition({0.0f, 3.0f, 0.0f});
        ledge.addComponent<engine::BoxCollider>()->size = {4.0f, 6.0f, 4.0f};
        // Standing on the edge, the waypoint out beyond it.
        Soldier s = rig.soldier({.feet = {0.0f, 6.0f, 1.7f}, .speed = speed, .waypoints = {{0.0f, 0.0f, 30.0f}}});
        Enemy& e = *s.enemy;
        rig.frames(1);
        e.state = 0;
        e.timethink = 100000;
        int frames = 0;
        bool left = false;
        while (frames < 400) {
            rig.frames(1);
            if (!left && s.position().y < 5.9f) left = true;
            if (left) ++frames;
            if (left && s.position().y < 0.2f && e.isGrounded) break;
        }
        ASSERT_TRUE(left);
        ASSERT_TRUE(e.isGrounded) << "landed";
        airborne.push_back(frames);
        const float kept = e.fallvelocity;
        EXPECT_LT(kept, -10.0f) << "a real fall speed";
        rig.frames(10);
        EXPECT_TRUE(e.isGrounded);
        EXPECT_EQ(e.fallvelocity, kept) << "never reset on landing, and no longer growing";
        EXPECT_NEAR(s.position().y, 0.0f, 0.05f) << "pressed into the ground, not through it";
    }
    EXPECT_LT(airborne[1], airborne[0]);
    EXPECT_LT(airborne[2], airborne[1]);
}

// Standing in mid-air the fall is Speed times the fall speed per second: twice the Speed,
// twice the drop. The drop per frame follows the fall speed of the frame before.
TEST(EnemyPatrol, FallSpeedScalesWithSpeedAndGravityMult) {
    struct Case {
        float speed;
        float gravityMult;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{3.0f, 1.0f}, Case{3.0f, 0.5f}}) {
        SCOPED_TRACE(c.speed);
        EnemyRig rig;
        Soldier s = rig.soldier({.feet = {0.0f, 200.0f, 0.0f}, .speed = c.speed});
        s.enemy->GravityMult = c.gravityMult;
        rig.frames(1); // the first frame moves with no fall speed yet
        EXPECT_NEAR(s.position().y, 200.0f, 1e-4f);
        constexpr int kFrames = 20;
        rig.frames(kFrames);
        // After frame n the fall speed is -90 g n dt; frame n moves by the speed after n - 1.
        const float dt = EnemyRig::kFrame;
        const float g = 90.0f * c.gravityMult;
        const float drop = c.speed * g * dt * dt * (kFrames * (kFrames + 1) / 2.0f);
        EXPECT_NEAR(200.0f - s.position().y, drop, drop * 1e-3f);
        EXPECT_NEAR(s.enemy->fallvelocity, -g * dt * (kFrames + 1), 1e-2f);
    }
}

// The ground check: no collider at all, a grounded controller, and without a controller the
// probe from the middle of the first collider's box, DistanceToGround + 0.1 m long.
TEST(EnemyPatrol, GroundCheckingUsesTheControllerThenTheProbe) {
    struct Case {
        const char* what;
        bool controller;
        bool box;
        float lift; // the box's centre above the ground, metres
        float distanceToGround;
        bool grounded;
    };
    const Case cases[] = {
        {"no collider", false, false, 0.0f, 0.1f, false},
        {"controller on the ground", true, false, 0.0f, 0.1f, true},
        {"controller in the air", true, false, 5.0f, 0.1f, false},
        {"box within reach", false, true, 0.15f, 0.1f, true},
        {"box out of reach", false, true, 0.25f, 0.1f, false},
        {"box within a longer reach", false, true, 0.25f, 0.2f, true},
        {"bad reach", false, true, 0.15f, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyRig rig;
        Soldier s = rig.soldier({.feet = {0.0f, c.lift, 0.0f}, .controller = c.controller, .detection = false});
        if (c.box) s.root->addComponent<engine::BoxCollider>()->size = {0.2f, 0.1f, 0.2f};
        s.enemy->DistanceToGround = c.distanceToGround;
        rig.frames(3);
        EXPECT_EQ(s.enemy->GroundChecking(), c.grounded);
        EXPECT_EQ(s.enemy->isGrounded, c.grounded) << "what his patrol saw";
        EXPECT_EQ(rig.h.log().count("component Enemy: field DistanceToGround: is nan, no probe length"),
                  std::isnan(c.distanceToGround) ? 1 : 0);
    }
}

// Level data with nowhere to go: no waypoints, or all of them destroyed. He stands where he is,
// neither running nor turning, with one log line; with some destroyed he patrols the rest.
TEST(EnemyPatrol, WithoutLiveWaypointsHeStandsStill) {
    EnemyRig rig;
    Soldier none = rig.soldier({.name = "None", .feet = {0.0f, 0.0f, 0.0f}, .yaw = 30.0f});
    Soldier gone = rig.soldier({.name = "Gone",
                                .feet = {10.0f, 0.0f, 0.0f},
                                .yaw = 30.0f,
                                .waypoints = {{10.0f, 0.0f, 20.0f}, {30.0f, 0.0f, 0.0f}}});
    Soldier some = rig.soldier({.name = "Some",
                                .feet = {-10.0f, 0.0f, 0.0f},
                                .waypoints = {{-10.0f, 0.0f, 20.0f}, {-30.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, -20.0f}}});
    for (engine::SceneObject* w : gone.waypoints) rig.h.scene().destroyNow(*w);
    rig.h.scene().destroyNow(*some.waypoints[1]);
    rig.frames(1);
    const engine::Quat heading = engine::Quat::fromEuler(0.0f, 30.0f, 0.0f);
    for (int i = 0; i < 40; ++i) {
        none.enemy->timethink = 0;
        gone.enemy->timethink = 0;
        some.enemy->timethink = 0;
        rig.frames(5);
        for (const Soldier* s : {&none, &gone}) {
            SCOPED_TRACE(s->root->name());
            EXPECT_EQ(s->enemy->state, 1);
            EXPECT_LT(horizontalDistance(s->position(), s == &none ? engine::Vec3{} : engine::Vec3{10.0f, 0.0f, 0.0f}),
                      1e-4f);
            EXPECT_GT(std::fabs(engine::dot(s->root->transform().rotation(), heading)), 0.9999f);
        }
        EXPECT_NE(some.enemy->targetPosition.x, -30.0f) << "the destroyed waypoint is never picked";
    }
    EXPECT_EQ(rig.h.log().count("component Enemy: field targetPositionList: holds no live waypoint"), 2);
}

// A Speed that is not a number must never reach the controller: he stays where he is and the
// fault is logged once.
TEST(EnemyPatrol, ANonFiniteMoveNeverReachesTheController) {
    EnemyRig rig;
    Soldier s = rig.soldier({.speed = std::numeric_limits<float>::quiet_NaN(), .waypoints = {{0.0f, 0.0f, 20.0f}}});
    rig.frames(1);
    s.enemy->state = 0;
    s.enemy->timethink = 1000;
    rig.frames(20);
    EXPECT_TRUE(s.position().isFinite());
    EXPECT_LT(horizontalDistance(s.position(), {}), 1e-4f);
    EXPECT_EQ(rig.h.log().count("component Enemy: field Speed: is nan; with Slip"), 1);
    EXPECT_EQ(rig.h.log().count("not finite"), 1) << "the controller never saw it";
}

} // namespace enemy_patrol_test
