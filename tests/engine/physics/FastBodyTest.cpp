/*
 * Fires a small, fast sphere at obstacles thinner than the distance it covers in one physics step,
 * and checks what both sides are told. A scene is built through the harness with a target and a
 * bullet, then fire() starts the bullet and a few more frames carry it past. Copies of the
 * collisions, or event strings, gather in log components on the objects, and the assertions read
 * them after the last frame. The tests look for one report per meeting, whether the bullet flies
 * through, lands, or stops inside a trigger.
 */
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// Keeps every collision its object hears.
class CollisionLog : public Component {
public:
    // Holds copies, since the tests look at the hits only after several more frames have run.
    std::vector<Collision> hits;
    void onCollision(const Collision& c) override { hits.push_back(c); }
};

// The player's bullet: a 2 cm sphere at 800 m/s, 16 m per 0.02 s step, no gravity.
SceneObject& bullet(Scene& s, Vec3 at, int layer = 0) {
    SceneObject& b = s.createObject("bullet");
    b.setLayer(layer);
    b.transform().setPosition(at);
    b.addComponent<SphereCollider>()->radius = 0.02f;
    b.addComponent<Rigidbody>()->useGravity = false;
    b.addComponent<CollisionLog>();
    b.addComponent<test::EventLog>();
    return b;
}

// Sets the bullet going after one frame at rest. Gravity is off, so it is still at its starting
// position when the velocity is applied. The scene must already hold an object named "bullet" with
// a Rigidbody, because both lookups are dereferenced directly.
void fire(test::PhysicsHarness& h, Vec3 velocity) {
    h.headless.frames(1);
    h.scene().findByName("bullet")->getComponent<Rigidbody>()->setVelocity(velocity);
}

} // namespace

// A soldier's solid alert sensor is far thinner than one step of the bullet: it must still
// hear the bullet strike it, once, with where and how fast.
TEST(PhysicsFastBody, StrikingThinSolidsIsReportedOnBothSides) {
    enum class Target { Box, Capsule, Mesh, Body, OtherLayer };
    struct Case {
        const char* label;
        Target target;
        bool reported;
    };
    const Case cases[] = {
        {"thin box", Target::Box, true},
        {"soldier's capsule", Target::Capsule, true},
        {"wall of triangles", Target::Mesh, true},
        {"resting body", Target::Body, true},
        {"layers that do not touch", Target::OtherLayer, false},
    };
    for (const Case& c : cases) {
        test::PhysicsHarness h;
        h.load([&](Scene& s) {
            SceneObject& t = s.createObject("sensor");
            t.transform().setPosition({0, 1, 0});
            t.setLayer(c.target == Target::OtherLayer ? 5 : 0);
            switch (c.target) {
            case Target::Box:
            // Shares the thin box with the first case, so the layer is the only difference between
            // a reported and an unreported strike.
            case Target::OtherLayer: t.addComponent<BoxCollider>()->size = {4, 4, 0.2f}; break;
            case Target::Capsule: t.addComponent<CharacterController>(); break;
            case Target::Mesh: {
                auto* m = t.addComponent<MeshCollider>();
                // Two triangles share the diagonal x = y. The bullet arrives at local (0.1, 0),
                // beside that seam, so it meets a single triangle.
                m->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
                m->triangles = {0, 1, 2, 0, 2, 3};
                break;
            }
            case Target::Body: {
                t.addComponent<BoxCollider>()->size = {4, 4, 0.2f};
                auto* rb = t.addComponent<Rigidbody>();
                rb->useGravity = false;
                break;
            }
            }
            t.addComponent<CollisionLog>();
            bullet(s, {0.1f, 1, -20});
        });
        // Set for each case, but it matters just for the sensor on layer 5; the bullet stays on
        // layer 0 and so do the other targets.
        h.world->setLayerCollision(0, 5, false);
        fire(h, {0, 0, 800});
        // From z = -20 at 16 m per step the bullet reaches about -4, 12, 28 and 44. The sensor at
        // z = 0 is jumped over in the second step, and 44 passes the z > 30 check below, which a
        // bullet halted by the sensor would fail.
        h.headless.frames(4);
        SceneObject& b = *h.scene().findByName("bullet");
        auto& struck = h.scene().findByName("sensor")->getComponent<CollisionLog>()->hits;
        auto& flew = b.getComponent<CollisionLog>()->hits;
        EXPECT_GT(b.transform().position().z, 30.0f) << c.label << ": the bullet flies on";
        if (!c.reported) {
            EXPECT_TRUE(struck.empty() && flew.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(struck.size(), 1u) << c.label;
        ASSERT_EQ(flew.size(), 1u) << c.label;
        EXPECT_EQ(struck[0].collider->object().name(), "bullet") << c.label;
        EXPECT_EQ(flew[0].collider->object().name(), "sensor") << c.label;
        // Where the bullet first meets each target: the front of a 0.2 m deep box is at -0.1, the
        // mesh is flat at 0, and the capsule has radius 0.5. The bullet is 0.1 m off the capsule's
        // axis, so the true depth there is about -0.49, within the tolerance.
        const float face = c.target == Target::Capsule ? -0.5f : c.target == Target::Mesh ? 0.0f : -0.1f;
        ASSERT_EQ(flew[0].contacts.size(), 1u) << c.label;
        EXPECT_NEAR(flew[0].contacts[0].point.z, face, 0.03f) << c.label;
        EXPECT_NEAR(flew[0].normal.z, -1.0f, 0.03f) << c.label << ": from the sensor towards the bullet";
        // Each side gets the normal pointing from the other object towards itself, so the two
        // reports carry opposite signs.
        EXPECT_NEAR(struck[0].normal.z, 1.0f, 0.03f) << c.label;
        EXPECT_NEAR(struck[0].relativeVelocity.z, 800.0f, 1.0f) << c.label;
        // The report names the other side's body, which is null for a target that has only a
        // collider or a character controller.
        EXPECT_EQ(flew[0].rigidbody, c.target == Target::Body ? flew[0].collider->attachedRigidbody() : nullptr) << c.label;
        EXPECT_EQ(struck[0].rigidbody, b.getComponent<Rigidbody>()) << c.label;
    }
}

// Slow bodies touch what they meet in the ordinary way and are reported once, not twice.
TEST(PhysicsFastBody, ABodyLandingIsReportedOnce) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "ground", {0, -0.5f, 0}, {20, 1, 20}).addComponent<CollisionLog>();
        bullet(s, {0, 3, 0});
    });
    fire(h, {0, -40, 0}); // just under one body size per step: swept, then lands and rests
    // At 0.8 m per step the 3 m drop is over in the fourth step; the remaining frames give a
    // second report time to show up.
    h.headless.frames(60);
    EXPECT_EQ(h.scene().findByName("ground")->getComponent<CollisionLog>()->hits.size(), 1u);
}

// A fast body that stops inside a trigger enters it once and then stays.
TEST(PhysicsFastBody, StoppingInsideATriggerEntersOnceThenStays) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "zone", {0, 1, 10}, {4, 4, 12}, 0, true).addComponent<test::EventLog>();
        bullet(s, {0, 1, -5});
    });
    // The zone is 12 m deep around z = 10, so it spans 4 to 16.
    fire(h, {0, 0, 500}); // -5 -> 5 (inside) -> 15 (inside) -> 25
    h.headless.frames(5);
    // Comparing the whole list also rules out a second enter, a collision report from the trigger,
    // or anything after the leave.
    EXPECT_EQ(h.scene().findByName("zone")->getComponent<test::EventLog>()->events,
              (std::vector<std::string>{"enter:bullet", "stay:bullet", "stay:bullet", "leave:bullet"}));
}
