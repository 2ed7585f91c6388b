/*
 * Runs small physics scenes headless and checks which trigger events are sent, to whom and in
 * which frame. A scene is loaded, objects are moved by a controller, a body or a plain transform
 * write, and frames are run. EventLog components on the partners keep the callbacks as strings
 * such as "enter:walker", which name the other object. Events come out of running frames, so the
 * number of frames between an action and its check decides how many "stay" entries are expected.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A 4 m trigger cube at the origin and a walker with a character controller 10 m away.
void arena(Scene& s) {
    // Centred on y = 1, the cube spans -2 to 2 in x and z and -1 to 3 in y. The last two arguments
    // are the layer and the trigger flag.
    test::box(s, "zone", {0, 1, 0}, {4, 4, 4}, 0, true).addComponent<test::EventLog>();
    SceneObject& w = s.createObject("walker");
    w.transform().setPosition({-10, 1, 0});
    w.addComponent<CharacterController>();
    w.addComponent<test::EventLog>();
}

// Hands out the live log, not a copy: later frames append to what the caller holds, and resizing
// it changes the component's own list. The object must exist and carry an EventLog, because both
// lookup results are dereferenced.
std::vector<std::string>& eventsOf(test::PhysicsHarness& h, const char* name) {
    return h.scene().findByName(name)->getComponent<test::EventLog>()->events;
}

} // namespace

TEST(PhysicsTrigger, EnterStayLeaveAcrossFramesOnBothObjects) {
    test::PhysicsHarness h;
    h.load(arena);
    SceneObject& walker = *h.scene().findByName("walker");
    h.headless.frames(2);
    EXPECT_TRUE(eventsOf(h, "zone").empty());
    walker.getComponent<CharacterController>()->move({10, 0, 0});
    h.headless.frames(3);
    EXPECT_EQ(eventsOf(h, "zone"), (std::vector<std::string>{"enter:walker", "stay:walker", "stay:walker"}));
    EXPECT_EQ(eventsOf(h, "walker"), (std::vector<std::string>{"enter:zone", "stay:zone", "stay:zone"}));
    walker.getComponent<CharacterController>()->move({10, 0, 0});
    // The first frame brings the leave; the second shows that nothing follows. Three earlier
    // entries and the leave make four.
    h.headless.frames(2);
    EXPECT_EQ(eventsOf(h, "zone").back(), "leave:walker");
    EXPECT_EQ(eventsOf(h, "zone").size(), 4u) << "nothing after the leave";
    EXPECT_EQ(eventsOf(h, "walker").back(), "leave:zone");
}

TEST(PhysicsTrigger, TeleportedObjectsAndDynamicBodiesCount) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        arena(s);
        SceneObject& b = s.createObject("crate");
        b.transform().setPosition({0, 10, 0});
        b.addComponent<BoxCollider>();
        b.addComponent<Rigidbody>();
    });
    SceneObject& walker = *h.scene().findByName("walker");
    walker.transform().setPosition({0, 1, 0}); // a gate moving the player
    // At 0.02 s a step, 60 frames are 1.2 s. With gravity near 9.8 m/s² the crate falls about 7 m
    // in that time, from y = 10 to about y = 3, the zone's top, so its lower half is already
    // inside.
    h.headless.frames(60);
    auto& zone = *h.scene().findByName("zone")->getComponent<test::EventLog>();
    EXPECT_EQ(zone.count("enter:walker"), 1);
    EXPECT_EQ(zone.count("enter:crate"), 1) << "the falling crate passes into the zone";
}

TEST(PhysicsTrigger, LeaveRuleWhenAPartnerLeavesTheWorld) {
    struct Case {
        const char* label;
        void (*act)(Scene&, SceneObject&);
        bool atOnce; // leaves the world before the end of the frame
    };
    const Case cases[] = {
        {"deactivated", [](Scene&, SceneObject& o) { o.setActive(false); }, true},
        {"destroyed at end of frame", [](Scene& s, SceneObject& o) { s.destroy(o); }, false},
        {"destroyed now", [](Scene& s, SceneObject& o) { s.destroyNow(o); }, true},
        {"collider disabled", [](Scene&, SceneObject& o) { o.getComponent<CharacterController>()->setEnabled(false); },
         true},
    };
    for (const Case& c : cases) {
        test::PhysicsHarness h;
        h.load(arena);
        SceneObject& walker = *h.scene().findByName("walker");
        walker.transform().setPosition({0, 1, 0});
        h.headless.frames(2);
        ASSERT_EQ(eventsOf(h, "zone").front(), "enter:walker") << c.label;
        // Two of the cases destroy the walker, so the reference must not be used after this call;
        // the checks below go through the zone's log and the world.
        c.act(h.scene(), walker);
        if (c.atOnce) {
            // The ray runs along z from -10 to 10 through the spot where the walker stood. That
            // spot lies inside the zone, so a miss also relies on this raycast passing over
            // triggers.
            EXPECT_FALSE(h.world->raycast({0, 1, -10}, {0, 0, 1}, 20.0f)) << c.label << ": out at once";
        }
        h.headless.frames(1);
        EXPECT_FALSE(h.world->raycast({0, 1, -10}, {0, 0, 1}, 20.0f)) << c.label;
        EXPECT_EQ(eventsOf(h, "zone").back(), "leave:walker") << c.label;
        const std::size_t n = eventsOf(h, "zone").size();
        h.headless.frames(3);
        EXPECT_EQ(eventsOf(h, "zone").size(), n) << c.label << ": one leave, then nothing";
    }
}

TEST(PhysicsTrigger, OwnCollidersNeverTriggerEachOther) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        // The controller, the 5 m sphere and the child's box are all placed around the same point,
        // so they overlap from the start. A pairing that involved the soldier would show up in its
        // log.
        SceneObject& soldier = s.createObject("soldier");
        soldier.addComponent<CharacterController>();
        auto* sensor = soldier.addComponent<SphereCollider>();
        sensor->radius = 5.0f;
        sensor->isTrigger = true;
        soldier.addComponent<test::EventLog>();
        SceneObject& child = s.createObject("sensorChild", &soldier);
        child.addComponent<BoxCollider>()->isTrigger = true;
    });
    h.headless.frames(3);
    EXPECT_TRUE(eventsOf(h, "soldier").empty());
}

// A body given to an object at run time takes in the triggers already on its descendants, and
// hands them back when it goes: they then pair with other bodies again.
TEST(PhysicsTrigger, BodyAddedAtRunTimeOwnsTheTriggersBelowIt) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        // Boxes of 1, 2 and 3 m share one centre, each parented to the one before, so they all
        // overlap. The deepest is a grandchild, which shows that ownership reaches below direct
        // children.
        SceneObject& crate = test::box(s, "crate", {0, 5, 0}, {1, 1, 1});
        crate.addComponent<test::EventLog>();
        SceneObject& sensor = test::box(s, "sensor", {0, 5, 0}, {2, 2, 2}, 0, true);
        sensor.transform().setParent(&crate.transform());
        SceneObject& deep = test::box(s, "deepSensor", {0, 5, 0}, {3, 3, 3}, 0, true);
        deep.transform().setParent(&sensor.transform());
        SceneObject& ball = s.createObject("ball");
        ball.transform().setPosition({20, 5, 0});
        ball.addComponent<SphereCollider>()->radius = 0.5f;
        ball.addComponent<Rigidbody>()->useGravity = false;
        // The ball already sits in this trigger. Its enter proves that events do flow, so the
        // crate's empty log cannot come from a world that reports nothing.
        test::box(s, "other", {20, 5, 0}, {2, 2, 2}, 0, true).addComponent<test::EventLog>();
    });
    SceneObject& crate = *h.scene().findByName("crate");
    auto* body = crate.addComponent<Rigidbody>();
    body->useGravity = false;
    h.headless.frames(3);
    EXPECT_TRUE(eventsOf(h, "crate").empty()) << "its own sensors, however deep, are part of it";
    EXPECT_EQ(eventsOf(h, "other").front(), "enter:ball") << "bodies elsewhere still pair";

    // Without its body the crate is static: its sensors hear a body that comes by.
    body->setEnabled(false);
    h.scene().findByName("ball")->transform().setPosition({0, 5, 0});
    h.headless.frames(2);
    // The log is added after the frames in which the ball entered, so it misses the enter and
    // hears exactly one stay from the single frame that follows.
    auto* sensorLog = h.scene().findByName("sensor")->addComponent<test::EventLog>();
    h.headless.frames(1);
    EXPECT_EQ(sensorLog->count("stay:ball"), 1);
}

TEST(PhysicsTrigger, CallbacksReachOnlyLiveComponents) {
    struct Disabler : Component {
        Ref<Component> other;
        void onTriggerEnter(Collider&) override {
            if (other) other->setEnabled(false);
        }
    };
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        arena(s);
        SceneObject& zone = *s.findByName("zone");
        // The order of adding matters: the Disabler must get its callback before the late log
        // does, or that log would already have heard the enter. The arena's own log was added
        // first, so it is index 0 below and the late one index 1.
        auto* d = zone.addComponent<Disabler>();
        auto* late = zone.addComponent<test::EventLog>();
        d->other = late;
    });
    h.scene().findByName("walker")->transform().setPosition({0, 1, 0});
    h.headless.frames(2);
    auto logs = h.scene().findByName("zone")->getComponents<test::EventLog>();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]->count("enter:walker"), 1);
    EXPECT_TRUE(logs[1]->events.empty()) << "disabled by an earlier callback of the same event";
}

// A bullet covers 16 m per step: far more than the thin sensor it passes through.
TEST(PhysicsTrigger, FastBodiesCrossingAThinTriggerEnterAndLeave) {
    enum class Motion { Dynamic, Kinematic, KinematicStopsInside };
    struct Case {
        const char* label;
        Motion motion;
        bool layersTouch;
        std::vector<std::string> sensorHears;
        // A bit mask with one bit for each layer; -1 has every bit set, so the sensor reports all
        // layers unless a case narrows it. ~(1 << 6) leaves out only layer 6, the bullet's.
        int sensorReports = -1;
    };
    const Case cases[] = {
        {"dynamic bullet", Motion::Dynamic, true, {"enter:bullet", "leave:bullet"}},
        {"kinematic mover", Motion::Kinematic, true, {"enter:bullet", "leave:bullet"}},
        {"stops inside", Motion::KinematicStopsInside, true, {"enter:bullet", "stay:bullet"}},
        {"layers that do not touch", Motion::Dynamic, false, {}},
        {"a layer the sensor does not report", Motion::Dynamic, true, {}, ~(1 << 6)},
        {"a layer the sensor reports", Motion::Dynamic, true, {"enter:bullet", "leave:bullet"}, 1 << 6},
    };
    for (const Case& c : cases) {
        test::PhysicsHarness h;
        h.load([&](Scene& s) {
            SceneObject& sensor = test::box(s, "sensor", {0, 1, 0}, {4, 4, 0.2f}, 5, true);
            sensor.getComponent<BoxCollider>()->triggerLayers = c.sensorReports;
            sensor.addComponent<test::EventLog>();
            SceneObject& b = s.createObject("bullet");
            b.setLayer(6);
            b.transform().setPosition({0.5f, 1, -20});
            b.addComponent<SphereCollider>()->radius = 0.02f;
            auto* rb = b.addComponent<Rigidbody>();
            rb->useGravity = false;
            rb->isKinematic = c.motion != Motion::Dynamic;
            b.addComponent<test::EventLog>();
        });
        h.world->setLayerCollision(5, 6, c.layersTouch);
        SceneObject& bullet = *h.scene().findByName("bullet");
        h.headless.frames(1);
        if (c.motion == Motion::Dynamic) bullet.getComponent<Rigidbody>()->setVelocity({0, 0, 800});
        // A bullet that keeps moving starts at z = -20 and is near -4, 12 and 28 after the three
        // steps. The sensor reaches only from -0.1 to 0.1, so no step ends inside it, and
        // comparing positions at the end of each step would miss the crossing.
        for (int i = 0; i < 3; ++i) {
            if (c.motion == Motion::Kinematic)
                bullet.transform().setPosition(bullet.transform().position() + Vec3{0, 0, 16});
            if (c.motion == Motion::KinematicStopsInside && i == 0) bullet.transform().setPosition({0.5f, 1, 0});
            h.headless.frames(1);
        }
        ASSERT_GT(bullet.transform().position().z, c.motion == Motion::KinematicStopsInside ? -0.1f : 5.0f) << c.label;
        auto& heard = eventsOf(h, "sensor");
        // The bullet that stops inside gives an enter and then a stay for each further frame; the
        // first two entries are enough to compare.
        if (heard.size() > 2) heard.resize(2);
        EXPECT_EQ(heard, c.sensorHears) << c.label;
        if (c.motion != Motion::KinematicStopsInside) {
            std::vector<std::string> expected;
            // Keeps the event kind and swaps the partner's name: "enter:bullet" becomes
            // "enter:sensor". An empty list stays empty, so a pair the sensor does not hear must
            // be silent on the bullet's side too.
            for (const std::string& e : c.sensorHears) expected.push_back(e.substr(0, e.find(':')) + ":sensor");
            EXPECT_EQ(eventsOf(h, "bullet"), expected) << c.label;
        }
    }
}

// A soldier's detection volume reports the player's layer only: the crates standing inside it
// and the debris falling through it pair with nothing, so they cost the physics nothing.
TEST(PhysicsTrigger, ATriggerReportsOnlyTheLayersItNames) {
    constexpr int kPlayerLayer = 8, kPropLayer = 13;
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        arena(s);
        s.findByName("walker")->setLayer(kPlayerLayer);
        s.findByName("zone")->getComponent<BoxCollider>()->triggerLayers = 1 << kPlayerLayer;
        test::box(s, "floor", {0, -0.5f, 0}, {40, 1, 40});
        for (const char* name : {"crate", "faller"}) {
            // The first letter of the name picks the place: "crate" starts at x = 1, y = 0.5,
            // already inside the zone, and "faller" at x = -1, y = 12, well above it.
            SceneObject& b = test::box(s, name, {name[0] == 'c' ? 1.0f : -1.0f, name[0] == 'c' ? 0.5f : 12.0f, 0},
                                       {0.5f, 0.5f, 0.5f}, kPropLayer);
            b.addComponent<Rigidbody>();
            b.addComponent<test::EventLog>();
        }
    });
    h.headless.frames(100);
    EXPECT_LT(h.scene().findByName("faller")->transform().position().y, 1.0f)
        << "the faller came down through the zone";
    EXPECT_TRUE(eventsOf(h, "zone").empty()) << "no crate pairs with the zone";
    for (const char* name : {"crate", "faller"}) {
        auto& log = *h.scene().findByName(name)->getComponent<test::EventLog>();
        EXPECT_EQ(log.count("enter:zone") + log.count("stay:zone") + log.count("leave:zone"), 0) << name;
    }
    h.scene().findByName("walker")->getComponent<CharacterController>()->move({10, 0, 0});
    h.headless.frames(2);
    EXPECT_EQ(eventsOf(h, "zone"), (std::vector<std::string>{"enter:walker", "stay:walker"}));
}
