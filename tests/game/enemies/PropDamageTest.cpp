/*
 * Damage tests for a prop that loses HP through ApplyDamage, either called directly or sent up
 * from a child object. A fixture builds one crate with an effect template and a hit sound and runs
 * a frame, after which each test deals damage and counts the objects this left in the scene. The
 * crate is removed at the end of the frame in which it dies, so checks on its component come
 * before the next frames call and checks on its removal come after. The sound and the effect are
 * separate objects that outlast the crate.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Quat.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/props/DamageManager.h"
#include "tests/game/enemies/RigObjects.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace prop_damage_test {

using Prop = game::enemies::props::DamageManager;

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// 4410 samples at 44100 Hz last 0.1 s, and a step of 0.0627 radians per sample gives a tone of
// about 440 Hz. The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
engine::AudioClipRef thud() {
    std::vector<std::int16_t> samples(4410);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.0627));
    return std::make_shared<engine::AudioClip>("thud", 44100, 1, std::move(samples));
}

/// A crate at (4, 1, -3) turned 45 degrees, with a dust template as its effect and a hit sound,
/// mixed on the loopback device.
class PropRig {
public:
    PropRig() {
        game::enemies::registerComponents(engine::Registry::global());
        engine::AudioOptions options;
        options.device = engine::AudioDeviceChoice::Loopback;
        audio = &h.runtime().addSystem(std::make_unique<engine::AudioSystem>(options));
        h.load([this](engine::Scene& s) {
            dust = &s.createTemplate("Dust");
            engine::SceneObject& crate = s.createObject("Crate");
            crate.transform().setPositionAndRotation({4, 1, -3}, engine::Quat::fromEuler(0, 45, 0));
            // The lid carries no damage component of its own, so a message sent upwards from it
            // has to reach the crate through the parent link.
            lid = &s.createObject("Lid", &crate);
            prop = crate.addComponent<Prop>();
            prop->effect = dust;
            prop->hitsound = {thud()};
        });
        h.frames(1);
    }

    std::vector<engine::SceneObject*> named(const std::string& name) { return test::liveObjectsNamed(h.scene(), name); }

    test::Headless h;
    engine::AudioSystem* audio = nullptr;
    // A checked reference, unlike the raw lid and prop pointers below, which must not be used once
    // a frame has removed the crate.
    engine::Ref<engine::SceneObject> dust;
    engine::SceneObject* lid = nullptr;
    Prop* prop = nullptr;
};

TEST(PropDamage, HitPointsCountDownTruncatedAndSaturated) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const struct {
        int hp;
        float damage;
        int left;
        bool destroyed;
        bool sound;
    } cases[] = {
        {100, 33.5f, 66, false, true},
        {100, 100.0f, 0, true, true},
        {100, 99.9f, 0, true, true},
        {100, -50.0f, 150, false, true},
        {100, 3e38f, kMinInt, true, true},
        {100, -3e38f, kMaxInt, false, true},
        {kMaxInt, 0.5f, kMaxInt - 1, false, true},
        {100, kNaN, 100, false, false},
        {100, kInf, 100, false, false},
        {100, -kInf, 100, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " - " + std::to_string(c.damage));
        PropRig rig;
        engine::Ref<engine::SceneObject> crate = &rig.prop->object();
        rig.prop->HP = c.hp;
        rig.lid->sendMessageUpwards("ApplyDamage", c.damage);
        EXPECT_EQ(rig.prop->HP, c.left);
        EXPECT_EQ(rig.named("One shot audio").size(), c.sound ? 1u : 0u);
        EXPECT_EQ(rig.named("Dust(Clone)").size(), c.destroyed ? 1u : 0u);
        // The sound flag also marks accepted damage: a refused value logs exactly one warning, an
        // accepted one none.
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), c.sound ? 0 : 1);
        EXPECT_TRUE(crate) << "removal waits for the end of the frame";
        rig.h.frames(1);
        EXPECT_EQ(!crate, c.destroyed);
    }
}

TEST(PropDamage, HitSoundPlaysAtThePropAndOutlivesIt) {
    PropRig rig;
    // HP starts at 100, so a single hit both plays the sound and kills the crate, which puts the
    // sound's survival to the test.
    rig.prop->ApplyDamage(150.0f);
    const auto sounds = rig.named("One shot audio");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->parent(), nullptr) << "not attached to the prop";
    const engine::Vec3 at = sounds[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
    EXPECT_FLOAT_EQ(sounds[0]->getComponent<engine::AudioSource>()->volume, 1.0f);
    // This frame removes the crate. It has to be shorter than the 0.1 s clip, or the voice would
    // have ended by itself before the check below.
    rig.h.frames(1);
    EXPECT_GE(rig.audio->activeVoices(), 1) << "still sounding after the crate is gone";
    EXPECT_EQ(rig.named("One shot audio").size(), 1u);
}

TEST(PropDamage, DeathLeavesTheEffectAtThePropsPose) {
    for (const bool withEffect : {true, false}) {
        SCOPED_TRACE(withEffect);
        PropRig rig;
        if (!withEffect) rig.prop->effect = nullptr;
        // With no clips to choose from, a hit must still count but leave no sound object.
        rig.prop->hitsound.clear();
        engine::Ref<engine::SceneObject> crate = &rig.prop->object();
        // Two hits take 100 to 40 and then to exactly 0, so the single effect counted below
        // belongs to the death and not to each hit.
        rig.prop->ApplyDamage(60.0f);
        rig.prop->ApplyDamage(40.0f);
        EXPECT_TRUE(rig.named("One shot audio").empty());
        const auto effects = rig.named("Dust(Clone)");
        ASSERT_EQ(effects.size(), withEffect ? 1u : 0u);
        if (withEffect) {
            const engine::Transform& t = effects[0]->transform();
            EXPECT_FLOAT_EQ(t.position().x, 4.0f);
            EXPECT_FLOAT_EQ(t.position().z, -3.0f);
            EXPECT_LT(engine::angleBetween(t.rotation(), engine::Quat::fromEuler(0, 45, 0)), 0.01f);
            EXPECT_EQ(effects[0]->parent(), nullptr);
        }
        rig.h.frames(1);
        EXPECT_FALSE(crate);
        EXPECT_EQ(rig.named("Dust(Clone)").size(), withEffect ? 1u : 0u) << "the effect stays behind";
    }
}

// Two explosive props side by side, each leaving a blast that reaches the other: each dies
// once and leaves one blast, although the blasts reach them again before they are gone.
TEST(PropDamage, APropDiesOnceEvenWhenHitAgainBeforeItIsGone) {
    PropRig rig;
    rig.prop->hitsound.clear();
    // The first hit kills at 100 - 150 = -50. The second hit and the direct call to Dead arrive
    // while the crate still exists, and neither may add another effect; counting the second hit
    // would have left HP at -200.
    rig.prop->ApplyDamage(150.0f);
    rig.prop->ApplyDamage(150.0f);
    rig.prop->Dead();
    EXPECT_EQ(rig.named("Dust(Clone)").size(), 1u);
    EXPECT_EQ(rig.prop->HP, -50) << "later damage is not counted";
}

} // namespace prop_damage_test
