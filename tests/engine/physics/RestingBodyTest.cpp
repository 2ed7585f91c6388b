#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// A 1 m crate dropped onto the ground, left to settle for a second at the normal step.
void crateOnGround(Scene& s) {
    test::box(s, "ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& c = s.createObject("crate");
    c.transform().setPosition({0, 1.0f, 0});
    c.addComponent<BoxCollider>();
    c.addComponent<Rigidbody>();
}

} // namespace

// The bullet-time camera scales the physics step with the time scale. Resting props must stay
// put: an overlap pushed apart by velocity (penetration / step) would fling them into the air.
TEST(PhysicsRestingBody, BulletTimeLeavesRestingBodiesOnTheGround) {
    for (float scale : {0.1f, 0.015f, 0.001f}) {
        test::PhysicsHarness h;
        h.load(crateOnGround);
        h.headless.frames(50);
        SceneObject& crate = *h.scene().findByName("crate");
        ASSERT_FALSE(crate.getComponent<Rigidbody>()->isSleeping()) << "still settling when the slow motion starts";
        Clock& clock = h.headless.runtime().clock();
        clock.setTimeScale(scale);
        clock.setPhysicsStep(0.02f * scale);
        float highest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            h.headless.frames(1);
            highest = std::max(highest, crate.transform().position().y);
        }
        EXPECT_LT(highest, 0.52f) << "time scale " << scale;
        EXPECT_LT(std::abs(crate.getComponent<Rigidbody>()->velocity().y), 0.05f) << "time scale " << scale;
    }
}

// A crate asleep on a table falls when the table goes, whichever way it goes.
TEST(PhysicsRestingBody, SleepingBodiesWakeWhenTheirSupportLeaves) {
    struct Case {
        const char* label;
        void (*act)(Scene&, SceneObject& table);
    };
    const Case cases[] = {
        {"destroyed", [](Scene& s, SceneObject& t) { s.destroy(t); }},
        {"deactivated", [](Scene&, SceneObject& t) { t.setActive(false); }},
        {"collider disabled", [](Scene&, SceneObject& t) { t.getComponent<BoxCollider>()->setEnabled(false); }},
        {"moved away", [](Scene&, SceneObject& t) { t.transform().setPosition({10, 0.5f, 0}); }},
    };
    for (const Case& c : cases) {
        test::PhysicsHarness h;
        h.load([](Scene& s) {
            test::box(s, "ground", {0, -0.5f, 0}, {40, 1, 40});
            test::box(s, "table", {0, 0.5f, 0}, {2, 1, 2});
            SceneObject& crate = s.createObject("crate");
            crate.transform().setPosition({0, 1.5f, 0});
            crate.addComponent<BoxCollider>();
            crate.addComponent<Rigidbody>();
        });
        h.headless.frames(200);
        SceneObject& crate = *h.scene().findByName("crate");
        ASSERT_TRUE(crate.getComponent<Rigidbody>()->isSleeping()) << c.label;
        c.act(h.scene(), *h.scene().findByName("table"));
        h.headless.frames(60);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << c.label << ": on the ground";
    }
}

// A collider carried by a character controller moves with it and, like it, wakes nothing; once
// the controller is switched off the collider is an ordinary static one again, and moving it
// away from under a sleeping crate lets the crate fall.
TEST(PhysicsRestingBody, ACarriedColliderLeftByItsControllerWakesWhatRestsOnIt) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "ground", {0, -0.5f, 0}, {40, 1, 40});
        SceneObject& carrier = s.createObject("carrier");
        carrier.transform().setPosition({6, 1.01f, 0});
        carrier.addComponent<CharacterController>();
        test::box(s, "table", {0, 0.5f, 0}, {2, 1, 2}).transform().setParent(&carrier.transform());
        SceneObject& crate = s.createObject("crate");
        crate.transform().setPosition({0, 1.5f, 0});
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
    });
    h.headless.frames(200);
    SceneObject& crate = *h.scene().findByName("crate");
    ASSERT_TRUE(crate.getComponent<Rigidbody>()->isSleeping());
    h.scene().findByName("carrier")->getComponent<CharacterController>()->setEnabled(false);
    h.scene().findByName("table")->transform().setPosition({10, 0.5f, 0});
    h.headless.frames(60);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "on the ground";
}
