/*
 * Runs rigid bodies through whole simulated frames and compares their motion with simple
 * mechanics. Scenes are built from boxes and from balls of radius 0.5, and a frame advances
 * physics by 0.02 s, so 50 frames make one second. The tests cover landing and collision reports,
 * explosions, the exchange of poses between transform and body, and damping. Tolerances are wide
 * where contacts settle and narrow where a formula gives the result.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Returns the object so that a test can attach its own listener component in the same expression.
SceneObject& ball(Scene& s, const char* name, Vec3 at) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>()->radius = 0.5f;
    o.addComponent<Rigidbody>();
    return o;
}

} // namespace

TEST(PhysicsBody, FallingBodyLandsAndReportsOneCollision) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "floor", {0, -0.5f, 0}, {20, 1, 20}).addComponent<test::EventLog>();
        ball(s, "ball", {0, 5, 0}).addComponent<test::EventLog>();
    });
    SceneObject& b = *h.scene().findByName("ball");
    // Half a second of falling covers a little over 1 m with ordinary gravity, which brings the
    // ball from 5 to below 4.
    h.headless.frames(25);
    EXPECT_LT(b.transform().position().y, 4.0f) << "falls under gravity";
    h.headless.frames(125);
    // The floor is centred at -0.5 and 1 thick, so its top is at 0 and the ball's centre rests one
    // radius above it.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().length(), 0.0f, 0.05f);
    auto* ballLog = b.getComponent<test::EventLog>();
    auto* floorLog = h.scene().findByName("floor")->getComponent<test::EventLog>();
    // The ball lies on the floor for many frames, so a count of one on either side shows that
    // lasting contact is not reported again.
    EXPECT_EQ(ballLog->count("hit:floor"), 1);
    EXPECT_EQ(floorLog->count("hit:ball"), 1);
}

TEST(PhysicsBody, CollisionCarriesNormalAndImpactVelocity) {
    test::PhysicsHarness h;
    // Keeps a copy of the last collision, because the checks run after the callback has returned,
    // and counts the calls.
    struct Probe : Component {
        Collision last;
        int n = 0;
        void onCollision(const Collision& c) override {
            last = c;
            ++n;
        }
    };
    h.load([](Scene& s) {
        test::box(s, "floor", {0, -0.5f, 0}, {20, 1, 20});
        ball(s, "ball", {0, 2, 0}).addComponent<Probe>();
    });
    h.headless.frames(50);
    auto* p = h.scene().findByName("ball")->getComponent<Probe>();
    ASSERT_EQ(p->n, 1);
    EXPECT_EQ(p->last.collider->object().name(), "floor");
    // The body on the other side is null, since the floor is a collider without a Rigidbody.
    EXPECT_EQ(p->last.rigidbody, nullptr);
    ASSERT_FALSE(p->last.contacts.empty());
    EXPECT_GT(p->last.normal.y, 0.9f) << "points from the floor towards the ball";
    // A drop of 1.5 m ends at about 5.4 m/s. The velocity is the other side's relative to this
    // one, hence positive.
    EXPECT_GT(p->last.relativeVelocity.y, 4.0f) << "the floor rises towards the falling ball";
    EXPECT_NEAR(p->last.contacts[0].point.y, 0.0f, 0.1f);
}

TEST(PhysicsBody, ExplosionPushesAwayAndUpwardModifierLifts) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        ball(s, "flat", {3, 0, 0});
        ball(s, "lifted", {0, 0, 3});
        ball(s, "outside", {0, 0, -9});
    });
    // With gravity off, any velocity comes from the blast alone.
    for (const char* n : {"flat", "lifted", "outside"}) h.scene().findByName(n)->getComponent<Rigidbody>()->useGravity = false;
    auto* flat = h.scene().findByName("flat")->getComponent<Rigidbody>();
    auto* lifted = h.scene().findByName("lifted")->getComponent<Rigidbody>();
    auto* outside = h.scene().findByName("outside")->getComponent<Rigidbody>();
    // An impulse changes the velocity at once, so the checks below read it without stepping a
    // frame.
    flat->addExplosionForce(100.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    // The modifier lowers only the point used for direction, to (0, -6, 0). The offset becomes (0,
    // 6, 3), hence y / z = 2, while falloff still uses the true distance of 3 and the speed stays
    // 40.
    lifted->addExplosionForce(100.0f, {0, 0, 0}, 5.0f, 6.0f, ForceMode::Impulse);
    outside->addExplosionForce(100.0f, {0, 0, 0}, 5.0f, 6.0f, ForceMode::Impulse);
    // Falloff 1 − 3/5 of 100 N s on 1 kg.
    EXPECT_NEAR(flat->velocity().x, 40.0f, 1e-3f);
    EXPECT_NEAR(flat->velocity().y, 0.0f, 1e-3f);
    const Vec3 v = lifted->velocity();
    EXPECT_NEAR(v.length(), 40.0f, 1e-3f);
    EXPECT_NEAR(v.y / v.z, 2.0f, 1e-3f) << "direction from 6 m below the blast centre";
    // At distance 9 the ball is beyond the radius of 5 and must not be touched at all.
    EXPECT_EQ(outside->velocity(), Vec3{});
    // A Force-mode blast acts over one step: 1 − 3/5 of 1000 N for 0.02 s on 1 kg.
    flat->setVelocity({});
    // No frame has run yet, so the ball is still exactly 3 m away and the same falloff applies.
    flat->addExplosionForce(1000.0f, {0, 0, 0}, 5.0f);
    h.headless.frames(1);
    EXPECT_NEAR(flat->velocity().x, 8.0f, 0.05f);
}

TEST(PhysicsBody, DynamicPoseWritesBackAndTeleportsAreTakenUp) {
    test::PhysicsHarness h;
    h.load([](Scene& s) { ball(s, "ball", {0, 0, 0}); });
    SceneObject& b = *h.scene().findByName("ball");
    auto* rb = b.getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity({1, 0, 0});
    h.headless.frames(50);
    EXPECT_NEAR(b.transform().position().x, 1.0f, 0.02f);
    // Writing the transform of a moving body must override the simulated pose at the next step,
    // not be overwritten by it.
    b.transform().setPosition({0, 10, 0});
    h.headless.frames(1);
    EXPECT_NEAR(b.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
    rb->isKinematic = true;
    b.transform().setPosition({5, 5, 5});
    h.headless.frames(3);
    EXPECT_EQ(b.transform().position(), (Vec3{5, 5, 5})) << "kinematic bodies follow their transform";
    // The ray covers y = 10 down to 0 and the ball's top is at 5.5, so a hit proves that the
    // collision shape moved along with the transform.
    ASSERT_TRUE(h.world->raycast({5, 10, 5}, {0, -1, 0}, 10.0f));
}

TEST(PhysicsBody, FrozenRotationAndDrag) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        SceneObject& o = s.createObject("crate");
        o.addComponent<BoxCollider>();
        auto* rb = o.addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->freezeRotation = true;
        // Each step divides the speed by 1 + drag x 0.02 = 1.02, so 10 falls to about 3.7 after 50
        // steps.
        rb->drag = 1.0f;
    });
    auto* rb = h.scene().findByName("crate")->getComponent<Rigidbody>();
    // Strong enough to spin a free crate visibly; with rotation frozen, the spin stays zero and
    // the rotation stays at identity, where w is 1.
    rb->addTorque({0, 50, 0}, ForceMode::Impulse);
    rb->setVelocity({10, 0, 0});
    h.headless.frames(50); // one second
    EXPECT_NEAR(rb->angularVelocity().length(), 0.0f, 1e-4f);
    EXPECT_NEAR(h.scene().findByName("crate")->transform().rotation().w, 1.0f, 1e-4f);
    // 50 steps of 1 / (1 + 0.02): close to 1 / e of the speed.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.01f);
}
