#include "engine/core/Quat.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/weapon/CharacterMotor.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace engine;
using game::weapon::CharacterMotor;

namespace {

// Floor top at y = 0; the capsule (radius 0.5, height 2) stands with its centre at y = 1.
constexpr float kStandingY = 1.0f;

struct MotorRig {
    explicit MotorRig(Vec3 start = {0, kStandingY + 0.01f, 0}, std::function<void(Scene&)> extra = {}) {
        physics.load([start, extra](Scene& s) {
            test::box(s, "floor", {0, -0.5f, 0}, {100, 1, 100});
            SceneObject& root = s.createObject("Player");
            root.transform().setPosition(start);
            root.addComponent<CharacterController>();
            root.addComponent<CharacterMotor>();
            if (extra) extra(s);
        });
        player = physics.scene().findByName("Player");
        motor = player->getComponent<CharacterMotor>();
    }
    /// One frame is one physics step of 0.02 s.
    void steps(int n = 1) { physics.headless.frames(n); }
    /// Lets the capsule drop the centimetre it starts above the floor.
    void settle() {
        steps(5);
        ASSERT_TRUE(grounded());
    }
    Vec3 position() const { return player->transform().position(); }
    bool grounded() const { return player->getComponent<CharacterController>()->isGrounded(); }

    test::PhysicsHarness physics;
    SceneObject* player = nullptr;
    CharacterMotor* motor = nullptr;
};

} // namespace

TEST(CharacterMotor, WalksAtTheSpeedForEachDirection) {
    struct Case {
        const char* name;
        float facing; // yaw of the player, degrees
        Vec3 input;
        float boost;
        bool control;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"forward", 0, {0, 0, 1}, 1, true, {0, 0, 3}},
        {"backwards", 0, {0, 0, -1}, 1, true, {0, 0, -2}},
        {"sideways", 0, {-1, 0, 0}, 1, true, {-2.5f, 0, 0}},
        {"half stick", 0, {0, 0, 0.5f}, 1, true, {0, 0, 1.5f}},
        {"running", 0, {0, 0, 1}, 1.7f, true, {0, 0, 5.1f}},
        {"running sideways", 0, {1, 0, 0}, 1.7f, true, {4.25f, 0, 0}},
        {"forward is where the player faces", 90, {1, 0, 0}, 1, true, {3, 0, 0}},
        {"backwards when facing right", 90, {-1, 0, 0}, 1, true, {-2, 0, 0}},
        {"too long a request walks at full speed", 0, {0, 0, 5}, 1, true, {0, 0, 3}},
        {"no control", 0, {0, 0, 1}, 1, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MotorRig rig;
        rig.player->transform().setRotation(Quat::fromEuler(0, c.facing, 0));
        rig.settle();
        rig.motor->inputMoveDirection = c.input;
        rig.motor->boostMults = c.boost;
        rig.motor->canControl = c.control;
        const Vec3 start = rig.position();
        rig.steps(50);
        const Vec3 v = rig.motor->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f) << c.name;
        EXPECT_TRUE(rig.grounded()) << c.name;
        EXPECT_NEAR(rig.position().y, kStandingY, 0.02f) << c.name;
        // One second accelerating at 30 m/s² up to the top speed v, a step at a time, covers
        // v - v² / 60 + v × 0.01 metres.
        const Vec3 moved = rig.position() - start;
        const float speed = c.velocity.length();
        EXPECT_NEAR(moved.length(), speed - speed * speed / 60.0f + speed * 0.01f, 0.01f) << c.name;
        if (speed > 0) {
            EXPECT_NEAR(angleBetween(moved, c.velocity), 0.0f, 0.5f) << c.name;
        }
    }
}

TEST(CharacterMotor, AHeadingObjectDecidesWhatIsForward) {
    // The look turns the head, not the root: the head's yaw must choose the forward speed.
    MotorRig rig;
    SceneObject& head = rig.physics.scene().createObject("Head", rig.player);
    head.transform().setRotation(Quat::fromEuler(0, 90, 0));
    rig.motor->heading = &head.transform();
    rig.settle();
    rig.motor->inputMoveDirection = {1, 0, 0};
    rig.steps(50);
    EXPECT_NEAR(rig.motor->velocity().x, 3.0f, 1e-3f);
}

TEST(CharacterMotor, AcceleratesAndStopsWithTheGroundAcceleration) {
    MotorRig rig;
    rig.settle();
    rig.motor->inputMoveDirection = {0, 0, 1};
    rig.steps(2);
    EXPECT_NEAR(rig.motor->velocity().z, 2 * 30.0f * 0.02f, 1e-3f);
    rig.steps(20);
    rig.motor->inputMoveDirection = {};
    rig.steps(3);
    EXPECT_NEAR(rig.motor->velocity().z, 3.0f - 3 * 30.0f * 0.02f, 1e-3f);
    rig.steps(5);
    EXPECT_EQ(rig.motor->velocity().z, 0.0f);
}

TEST(CharacterMotor, StopsAtAWallAndLeavesItAtOnce) {
    MotorRig rig({0, kStandingY + 0.01f, 0}, [](Scene& s) { test::box(s, "wall", {3, 1.5f, 0}, {1, 3, 10}); });
    rig.settle();
    rig.motor->inputMoveDirection = {1, 0, 0};
    rig.steps(150);
    EXPECT_NEAR(rig.position().x, 2.0f, 0.03f) << "the wall's face is at 2.5";
    EXPECT_NEAR(rig.motor->velocity().x, 0.0f, 0.05f) << "pushing into a wall builds no speed";
    // Turning round walks away within the few steps the acceleration needs, not after
    // undoing speed the wall took away.
    rig.motor->inputMoveDirection = {-1, 0, 0};
    rig.steps(5);
    EXPECT_NEAR(rig.motor->velocity().x, -2.5f, 1e-3f);
    EXPECT_LT(rig.position().x, 1.9f);
}

TEST(CharacterMotor, FallsAtMostAtTheFallSpeedAndLands) {
    MotorRig rig({0, 12.0f, 0});
    rig.motor->maxFallSpeed = 6.0f;
    float fastest = 0.0f;
    int landedAt = -1;
    for (int step = 0; step < 200 && landedAt < 0; ++step) {
        rig.steps();
        fastest = std::min(fastest, rig.motor->velocity().y);
        if (rig.grounded()) landedAt = step;
    }
    ASSERT_GE(landedAt, 0) << "never landed";
    EXPECT_NEAR(fastest, -6.0f, 1e-3f);
    // 0.9 m while reaching the capped 6 m/s in 0.3 s, then 10.1 m at that speed: 1.98 s. An
    // uncapped fall would land after 1.05 s.
    EXPECT_NEAR(landedAt, 99, 3);
    EXPECT_EQ(rig.motor->velocity().y, 0.0f);
    EXPECT_NEAR(rig.position().y, kStandingY, 0.02f);
    rig.steps(20);
    EXPECT_TRUE(rig.grounded()) << "stays on the ground";
    EXPECT_NEAR(rig.position().y, kStandingY, 0.02f);
}

TEST(CharacterMotor, JumpsOnThePressToItsHeight) {
    MotorRig rig;
    rig.settle();
    rig.motor->inputJump = true;
    float peak = 0.0f;
    int landedAt = -1;
    for (int step = 1; step < 100 && landedAt < 0; ++step) {
        rig.steps();
        peak = std::max(peak, rig.position().y);
        if (rig.grounded()) landedAt = step;
    }
    EXPECT_NEAR(peak, kStandingY + 1.0f, 0.03f) << "jumpHeight is 1";
    // Up and down again takes 2 × sqrt(2 h / g) ≈ 0.63 s.
    EXPECT_NEAR(landedAt, 32, 2);

    // Still holding the button: no second jump until it is pressed again.
    rig.steps(30);
    EXPECT_NEAR(rig.position().y, kStandingY, 0.02f);
    rig.motor->inputJump = false;
    rig.steps();
    rig.motor->inputJump = true;
    rig.steps(5);
    EXPECT_GT(rig.position().y, kStandingY + 0.3f);

    // Pressing in mid-air does nothing more.
    rig.motor->inputJump = false;
    rig.steps();
    rig.motor->inputJump = true;
    float secondPeak = 0.0f;
    for (int step = 0; step < 40; ++step) {
        rig.steps();
        secondPeak = std::max(secondPeak, rig.position().y);
    }
    EXPECT_LT(secondPeak, kStandingY + 1.03f);
}

TEST(CharacterMotor, ACeilingEndsTheJumpAtOnce) {
    // The underside at 2.5 leaves half a metre above the standing capsule.
    MotorRig rig({0, kStandingY + 0.01f, 0}, [](Scene& s) { test::box(s, "ceiling", {0, 2.75f, 0}, {6, 0.5f, 6}); });
    rig.settle();
    rig.motor->inputJump = true;
    float peak = 0.0f;
    int landedAt = -1;
    for (int step = 1; step < 100 && landedAt < 0; ++step) {
        rig.steps();
        peak = std::max(peak, rig.position().y);
        if (rig.grounded()) landedAt = step;
    }
    EXPECT_GT(peak, 1.45f);
    EXPECT_LT(peak, 1.52f);
    // Rising 0.5 m takes about 0.1 s and falling it back 0.22 s; pressing on against the
    // ceiling until gravity cancels the jump would take the full 0.63 s.
    EXPECT_LT(landedAt, 22);
}

TEST(CharacterMotor, BadInputNeverReachesTheController) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec3 input;
        float boost;
        float topSpeed;
    };
    const Case cases[] = {
        {"NaN direction", {kNaN, 0, 1}, 1, 0},
        {"infinite direction", {kInf, 0, -kInf}, 1, 0},
        {"huge direction", {1e30f, 0, 0}, 1, 2.5f},
        {"NaN boost", {0, 0, 1}, kNaN, 3},
        {"huge boost", {0, 0, 1}, 1e30f, 200},
        {"negative boost", {0, 0, 1}, -3, 0},
    };
    for (const Case& c : cases) {
        MotorRig rig;
        // Top speed in one step, so the speed limit shows within the run.
        rig.motor->maxGroundAcceleration = rig.motor->maxAirAcceleration = 1e6f;
        for (int step = 0; step < 20; ++step) {
            rig.motor->inputMoveDirection = c.input;
            rig.motor->boostMults = c.boost;
            rig.steps();
            ASSERT_TRUE(rig.position().isFinite()) << c.name << " step " << step;
            ASSERT_TRUE(rig.motor->velocity().isFinite()) << c.name << " step " << step;
        }
        const Vec3 v = rig.motor->velocity();
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), c.topSpeed, 1e-2f) << c.name;
        if (std::isnan(c.input.x) || std::isnan(c.boost)) {
            EXPECT_TRUE(rig.physics.headless.log().contains(std::isnan(c.boost) ? "boostMults" : "inputMoveDirection"))
                << c.name;
        }
        EXPECT_FALSE(rig.physics.headless.log().contains("CharacterController on")) << c.name;
    }
}

TEST(CharacterMotor, WithoutAControllerItSaysSoAndStandsStill) {
    test::PhysicsHarness physics;
    physics.load([](Scene& s) {
        SceneObject& player = s.createObject("Player");
        player.addComponent<CharacterMotor>()->inputMoveDirection = {0, 0, 1};
    });
    physics.headless.frames(10);
    EXPECT_TRUE(physics.headless.log().contains("component CharacterMotor: field controller: no character controller"));
    EXPECT_EQ(physics.scene().findByName("Player")->transform().position(), Vec3::zero());
}
