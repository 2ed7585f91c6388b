#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Floor top at y = 0; a controller of radius 0.5, height 2 standing on it (centre at y = 1).
void floorAndWalker(Scene& s) {
    test::box(s, "floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& w = s.createObject("walker");
    w.transform().setPosition({0, 1.01f, 0});
    w.addComponent<CharacterController>();
}

CharacterController& walker(test::PhysicsHarness& h) {
    return *h.scene().findByName("walker")->getComponent<CharacterController>();
}

/// Walks +X in 0.1 m steps with a little gravity, like a player's motor.
void walk(CharacterController& cc, int steps) {
    for (int i = 0; i < steps; ++i) cc.move({0.1f, -0.05f, 0});
}

} // namespace

TEST(PhysicsCharacter, StopsAtAWallAndSlidesAlongIt) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        floorAndWalker(s);
        test::box(s, "wall", {3, 1.5f, 0}, {1, 3, 10}); // face at x = 2.5
    });
    CharacterController& cc = walker(h);
    walk(cc, 40);
    const Vec3 p = cc.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 0.02f);
    EXPECT_TRUE(has(cc.collisionFlags(), MoveFlags::Sides));
    EXPECT_TRUE(cc.isGrounded());
    // Pushing diagonally into the wall slides along it.
    cc.move({1, -0.05f, 1});
    EXPECT_NEAR(cc.transform().position().x, 2.0f, 0.02f);
    EXPECT_NEAR(cc.transform().position().z, p.z + 1.0f, 0.02f);
}

TEST(PhysicsCharacter, ClimbsStepsBelowTheStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.6f, false}}) {
        test::PhysicsHarness h;
        h.load([&](Scene& s) {
            floorAndWalker(s);
            test::box(s, "step", {4, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 10}); // face at x = 2
        });
        CharacterController& cc = walker(h);
        walk(cc, 40);
        const Vec3 p = cc.transform().position();
        if (c.climbs) {
            EXPECT_GT(p.x, 3.5f) << c.stepHeight;
            EXPECT_NEAR(p.y, 1.0f + c.stepHeight, 0.02f) << c.stepHeight;
        } else {
            EXPECT_NEAR(p.x, 1.5f, 0.02f) << c.stepHeight;
            EXPECT_NEAR(p.y, 1.0f, 0.02f) << c.stepHeight;
        }
        EXPECT_TRUE(cc.isGrounded()) << c.stepHeight;
    }
}

TEST(PhysicsCharacter, GroundedOnAHeightFieldAndSlopeLimit) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        SceneObject& ground = s.createObject("ground");
        auto* t = ground.addComponent<TerrainCollider>();
        t->columns = 3;
        t->rows = 2;
        // A gentle rise (about 11 degrees) from x = 0 to 10, then a 63 degree wall to x = 20.
        t->heights = {0, 2, 22, 0, 2, 22};
        t->size = {20, 1, 10};
        SceneObject& w = s.createObject("walker");
        w.transform().setPosition({1, 3, 5});
        w.addComponent<CharacterController>();
    });
    CharacterController& cc = walker(h);
    EXPECT_FALSE(cc.isGrounded());
    for (int i = 0; i < 20 && !cc.isGrounded(); ++i) cc.move({0, -0.5f, 0});
    ASSERT_TRUE(cc.isGrounded());
    EXPECT_LT(cc.transform().position().y, 1.6f);
    walk(cc, 110); // up the rise and against the steep part
    const Vec3 p = cc.transform().position();
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_GT(p.x, 9.0f);
    EXPECT_LT(p.x, 11.0f) << "the steep part is not climbed";
    // Walking back down keeps touching the ground every move.
    for (int i = 0; i < 40; ++i) {
        cc.move({-0.1f, -0.01f, 0});
        EXPECT_TRUE(cc.isGrounded()) << "move " << i;
    }
}

TEST(PhysicsCharacter, VelocityAndCeiling) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        floorAndWalker(s);
        test::box(s, "ceiling", {0, 3.0f, 0}, {4, 0.5f, 4}); // underside at 2.75
    });
    CharacterController& cc = walker(h);
    h.headless.frames(1);
    cc.move({0.2f, 0, 0});
    EXPECT_NEAR(cc.velocity().x, 0.2f / h.headless.runtime().clock().delta(), 0.05f);
    const MoveFlags f = cc.move({0, 2, 0});
    EXPECT_TRUE(has(f, MoveFlags::Above));
    EXPECT_NEAR(cc.transform().position().y, 1.75f, 0.02f);
    EXPECT_FALSE(cc.isGrounded());
}

// Level ground and the tops of crates are boxes: falling onto one lands on its top face, turned
// or not, over its middle and with the feet past its edge; walking off it falls.
TEST(PhysicsCharacter, LandsOnBoxTopsAndFallsOffTheirEdges) {
    struct Case {
        float yaw;
        float x; // the walker's centre; the box's top face spans -1..1 along its own x
        bool lands;
        float feet; // where the capsule's bottom ends up: on an edge its round end sits lower
        float tolerance;
    };
    for (const Case c : {Case{0, 0, true, 2.0f, 0.005f}, Case{30, 0.5f, true, 2.0f, 0.005f},
                         Case{0, 1.3f, true, 1.9f, 0.03f}, Case{0, 1.7f, false, 0, 0}}) {
        test::PhysicsHarness h;
        h.load([&](Scene& s) {
            SceneObject& top = test::box(s, "crate", {0, 1.0f, 0}, {2, 2, 2}); // top face at y = 2
            top.transform().setRotation(Quat::fromEuler(0, c.yaw, 0));
            SceneObject& w = s.createObject("walker");
            w.transform().setPosition(Quat::fromEuler(0, c.yaw, 0) * Vec3{c.x, 0, 0} + Vec3{0, 4.0f, 0});
            w.addComponent<CharacterController>();
        });
        CharacterController& cc = walker(h);
        for (int i = 0; i < 30; ++i) cc.move({0, -0.2f, 0});
        const float feet = cc.transform().position().y - 1.0f;
        if (c.lands) {
            EXPECT_NEAR(feet, c.feet, c.tolerance) << "yaw " << c.yaw << ", x " << c.x;
            EXPECT_TRUE(cc.isGrounded()) << "yaw " << c.yaw << ", x " << c.x;
        } else {
            EXPECT_LT(feet, 0.0f) << "x " << c.x << ": the capsule clears the edge";
        }
    }
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "crate", {0, 1.0f, 0}, {2, 2, 2});
        SceneObject& w = s.createObject("walker");
        w.transform().setPosition({0, 3.01f, 0});
        w.addComponent<CharacterController>();
    });
    CharacterController& cc = walker(h);
    walk(cc, 30);
    EXPECT_LT(cc.transform().position().y, 2.5f) << "walked off the crate and fell";
}

// A soldier standing still still presses down every frame; that must not count as a move, or
// everything he carries would be placed again in every physics step.
TEST(PhysicsCharacter, AMoveIntoTheGroundLeavesThePoseUntouched) {
    test::PhysicsHarness h;
    h.load(floorAndWalker);
    CharacterController& cc = walker(h);
    for (int i = 0; i < 5; ++i) cc.move({0, -0.1f, 0});
    ASSERT_TRUE(cc.isGrounded());
    const std::uint64_t version = cc.transform().poseVersion();
    const Vec3 at = cc.transform().position();
    for (int i = 0; i < 10; ++i) cc.move({0, -0.1f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_EQ(cc.transform().poseVersion(), version);
    EXPECT_EQ(cc.transform().position(), at);
    cc.move({0.1f, -0.1f, 0});
    EXPECT_NE(cc.transform().poseVersion(), version) << "a real step still moves him";
}
