#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/EnemySceneRules.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/soldier/DamageManager.h"
#include "tests/game/enemies/RigObjects.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::enemies::props::Explosion;
using Prop = game::enemies::props::DamageManager;

constexpr int kStartHP = 100000;

engine::AudioClipRef bang(const char* name) {
    std::vector<std::int16_t> samples(400, 3000);
    return std::make_shared<engine::AudioClip>(name, 8000, 1, std::move(samples));
}

/// A physics world without gravity, so pushes alone move the bodies, and blasts set off in code.
class BlastRig {
public:
    BlastRig() {
        game::enemies::registerComponents(engine::Registry::global());
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        world->setGravity({0, 0, 0});
        engine::AudioOptions audio;
        audio.device = engine::AudioDeviceChoice::Loopback;
        h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        h.load([](engine::Scene&) {});
    }

    /// A crate: a unit box on layer 13 with prop hit points far above any blast, so that what it
    /// lost is the damage it was sent.
    Prop& crate(engine::Vec3 at, const std::string& name = "Crate") {
        engine::SceneObject& o = h.scene().createObject(name);
        o.setLayer(13);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>();
        Prop* p = o.addComponent<Prop>();
        p->HP = kStartHP;
        return *p;
    }

    /// A blast at `at`; it acts at the next frame's first update.
    Explosion& blast(engine::Vec3 at, int radius = 10, int force = 500) {
        engine::SceneObject& o = h.scene().createObject("Blast");
        o.transform().setPosition(at);
        Explosion* e = o.addComponent<Explosion>();
        e->Radius = radius;
        e->Force = force;
        return *e;
    }

    int named(const std::string& name) { return static_cast<int>(test::liveObjectsNamed(h.scene(), name).size()); }

    test::Headless h;
    engine::PhysicsWorld* world = nullptr;
};

// Every solid collider within the radius is sent one whole number from minDamage to maxDamage,
// drawn for it alone; farther ones and triggers get nothing; the message climbs to the parents.
TEST(Explosion, EachColliderInReachDrawsAWholeNumberOfDamage) {
    BlastRig rig;
    std::vector<Prop*> near;
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 0.26f;
        near.push_back(&rig.crate({6.0f * std::cos(a), 0.0f, 6.0f * std::sin(a)}));
    }
    Prop& far = rig.crate({12.0f, 0.0f, 0.0f});
    Prop& trigger = rig.crate({0.0f, 3.0f, 0.0f});
    trigger.object().getComponent<engine::BoxCollider>()->isTrigger = true;
    // A collider on a child: the damage reaches the parent that keeps the hit points.
    Prop& parent = rig.crate({0.0f, -30.0f, 0.0f}, "Truck");
    engine::SceneObject& cab = rig.h.scene().createObject("Cab", &parent.object());
    cab.transform().setPosition({-3.0f, 0.0f, 3.0f});
    cab.addComponent<engine::BoxCollider>();
    rig.h.frames(1); // the physics takes up the trigger flag at its next step
    rig.blast({0, 0, 0});
    rig.h.frames(1);

    std::vector<int> seen;
    for (Prop* p : near) {
        const int damage = kStartHP - p->HP;
        EXPECT_GE(damage, 10);
        EXPECT_LE(damage, 70);
        seen.push_back(damage);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 5) << "each collider draws its own";
    EXPECT_EQ(far.HP, kStartHP);
    EXPECT_EQ(trigger.HP, kStartHP);
    EXPECT_GE(kStartHP - parent.HP, 10) << "the child's hit reaches the parent";
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
}

// Both hit zones of a soldier in reach hit him, once each; the capsule he moves with sits on the
// layer no query sees. The soldier's whole-number message path takes every blast's damage.
TEST(Explosion, SoldierIsHitOncePerZone) {
    BlastRig rig;
    engine::SceneObject& root = rig.h.scene().createObject("Soldier");
    root.setLayer(2);
    root.transform().setPosition({3.0f, 0.0f, 0.0f});
    root.addComponent<engine::CharacterController>();
    auto* soldier = root.addComponent<game::enemies::soldier::DamageManager>();
    soldier->deadbody.resize(3);
    for (const char* zone : {"Head", "Body"}) {
        engine::SceneObject& z = rig.h.scene().createObject(zone, &root);
        z.setLayer(10);
        z.addComponent<engine::SphereCollider>()->radius = 0.3f;
    }
    rig.h.frames(1);
    soldier->hp = 1000;
    Explosion& e = rig.blast({0, 0, 0});
    e.minDamage = 30.0f;
    e.maxDamage = 30.0f;
    rig.h.frames(1);
    EXPECT_EQ(soldier->hp, 1000 - 2 * 30);
    EXPECT_FLOAT_EQ(soldier->distancedamage, 10.0f);
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
}

// Fractional bounds are rounded up: damage 10.2 to 10.9 always sends 11.
TEST(Explosion, DamageIsRoundedUp) {
    BlastRig rig;
    Prop& p = rig.crate({2, 0, 0});
    Explosion& e = rig.blast({0, 0, 0});
    e.minDamage = 10.2f;
    e.maxDamage = 10.9f;
    rig.h.frames(1);
    EXPECT_EQ(kStartHP - p.HP, 11);
}

// A rigid body in reach is thrown away from the blast and lifted (the push acts as from 6 m
// lower); one out of reach and a static crate stay put.
TEST(Explosion, RigidBodiesArePushedAwayAndUp) {
    BlastRig rig;
    Prop& loose = rig.crate({4, 0, 0});
    auto* body = loose.object().addComponent<engine::Rigidbody>();
    Prop& distant = rig.crate({0, 0, 15});
    auto* still = distant.object().addComponent<engine::Rigidbody>();
    Prop& fixed = rig.crate({-4, 0, 0});
    rig.h.frames(1);
    rig.blast({0, 0, 0}, 10, 2000);
    rig.h.frames(3);
    const engine::Vec3 v = body->velocity();
    EXPECT_GT(v.x, 0.5f) << "away from the blast";
    EXPECT_GT(v.y, 0.5f) << "and upward, though level with it";
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    EXPECT_GT(v.y, v.x * 0.9f) << "six metres below a point four metres off is steeper than 45 degrees";
    EXPECT_FLOAT_EQ(still->velocity().length(), 0.0f);
    EXPECT_FLOAT_EQ(fixed.transform().position().x, -4.0f);
}

// A barrel shows its first child, takes its damage like any prop and is removed 3 s later; one
// the damage destroyed at once leaves the late removal nothing to do.
TEST(Explosion, BarrelsShowTheirFireAndGoAfterThreeSeconds) {
    BlastRig rig;
    Prop& barrel = rig.crate({2, 0, 0}, "Barrel");
    barrel.object().setTag("barrel");
    engine::SceneObject& fire = rig.h.scene().createObject("Fire", &barrel.object());
    fire.setActive(false);
    engine::SceneObject& smoke = rig.h.scene().createObject("Smoke", &barrel.object());
    smoke.setActive(false);
    Prop& weak = rig.crate({-2, 0, 0}, "Weak");
    weak.object().setTag("barrel");
    weak.HP = 1;
    engine::Ref<engine::SceneObject> kept = &barrel.object();
    engine::Ref<engine::SceneObject> burst = &weak.object();
    rig.blast({0, 0, 0});
    rig.h.frames(1);
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(smoke.activeSelf()) << "only the first child";
    EXPECT_LT(barrel.HP, kStartHP);
    EXPECT_FALSE(burst) << "destroyed by the damage";
    rig.h.frames(145); // 2.92 s
    EXPECT_TRUE(kept);
    rig.h.frames(5);
    EXPECT_FALSE(kept) << "removed after 3 s";
}

TEST(Explosion, PlaysOneOfItsSoundsAtTheBlast) {
    BlastRig rig;
    Explosion& e = rig.blast({1, 2, 3});
    e.Sounds = {bang("a"), bang("b"), bang("c")};
    rig.h.frames(1);
    std::vector<engine::SceneObject*> sounds;
    for (engine::SceneObject* o : rig.h.scene().allObjects())
        if (o->name() == "One shot audio") sounds.push_back(o);
    ASSERT_EQ(sounds.size(), 1u);
    const engine::Vec3 at = sounds[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
    rig.h.frames(1);
    EXPECT_EQ(rig.named("Blast"), 1) << "the blast object is left in place";
}

// Bad level data: the scene checker names the object, component and field, and in play the
// blast sends no damage, pushes nothing and says so in one line.
TEST(Explosion, BadDataHarmsNothingAndIsNamed) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int radius;
        float minDamage;
        float maxDamage;
        const char* field;
    } cases[] = {
        {-1, 10.0f, 70.0f, "field Radius: -1 is negative"},
        {10, 80.0f, 70.0f, "field minDamage: 80 is above maxDamage (70)"},
        {10, kNaN, 70.0f, "field minDamage: nan is not finite"},
        {10, 10.0f, std::numeric_limits<float>::infinity(), "field maxDamage: inf is not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        BlastRig rig;
        Prop& p = rig.crate({2, 0, 0});
        auto* body = p.object().addComponent<engine::Rigidbody>();
        Explosion& e = rig.blast({0, 0, 0});
        e.Radius = c.radius;
        e.minDamage = c.minDamage;
        e.maxDamage = c.maxDamage;

        std::vector<std::string> problems;
        game::enemies::checkEnemyScene(rig.h.scene(), problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(std::string("object Blast: component Explosion: ") + c.field, 0), 0u)
            << problems[0];

        rig.h.frames(3);
        EXPECT_EQ(p.HP, kStartHP);
        EXPECT_FLOAT_EQ(body->velocity().length(), 0.0f);
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 1);
        EXPECT_EQ(rig.h.log().count(std::string("object Blast: component Explosion: ") + c.field), 1);
    }
}

} // namespace
