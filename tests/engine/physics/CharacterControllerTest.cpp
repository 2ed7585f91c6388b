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
