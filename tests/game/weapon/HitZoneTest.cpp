// Hit zones: the soldier's head and body passing hits to its damage, the impact effects, marks
// and sounds every zone leaves, and the explosive prop that turns into its wreck.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "game/mission/GameScript.h"
#include "game/weapon/Hit_Normal.h"
#include "tests/game/weapon/ShotRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shot_test {
namespace {

using game::weapon::Hit_Body;
using game::weapon::Hit_Head;
using game::weapon::Hit_Normal;

// Skips objects already destroyed but still listed, so a name used again finds the live one.
// Returns the first match, or null when there is none.
engine::SceneObject* findNamed(const engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* o : scene.allObjects())
        if (o->name() == name && !o->isDestroyed()) return o;
    return nullptr;
}

/// Seconds of game time until `gone` holds, at most `limit`.
template <class Gone>
float secondsUntil(ShotRig& rig, Gone gone, float limit = 30.0f) {
    // Measured in game time, in whole frames: the condition is tested before each frame, so
    // something already gone gives 0. If it never goes, the result is at least `limit`, which then
    // fails the caller's comparison.
    const float start = rig.gameTime();
    while (!gone() && rig.gameTime() - start < limit) rig.frames(1);
    return rig.gameTime() - start;
}

/// A hit of `zone`'s collider as a ray would report it, for calling a zone directly.
engine::RaycastHit hitOf(engine::SceneObject& zone, engine::Vec3 point) {
    // The normal points back along the line of fire, and the distance is a placeholder not derived
    // from `point`.
    engine::RaycastHit hit;
    hit.collider = zone.getComponent<engine::Collider>();
    hit.point = point;
    hit.normal = {0, 0, -1};
    hit.distance = 1.0f;
    hit.transform = &zone.transform();
    return hit;
}

// One bullet damages the soldier twice: first through the zone's own call, scaled by DamageMult,
// then through the unscaled damage message. For a head hit of 10 at x3 the health goes 100, 70,
// 60.
TEST(SoldierZones, AZoneHitReachesTheSoldierScaledAndThenAgainAsTheMessage) {
    struct Case {
        const char* zone;
        int damage;
        float mult;
        int viaZone;
    };
    // 7 times 2.5 is 17.5 and arrives as 17, so the scaled damage is cut to a whole number, not
    // rounded up.
    const Case cases[] = {{"Head", 10, 3.0f, 30}, {"Head", 7, 2.5f, 17}, {"Body", 10, 1.0f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::cat(c.zone, " x", c.mult, " of ", c.damage));
        ShotRig rig;
        rig.bulletSettings().Damage = c.damage;
        Soldier s = rig.soldier("Soldier", {0, 0, 40});
        const bool head = std::string(c.zone) == "Head";
        (head ? static_cast<game::weapon::SoldierHitZone*>(s.head) : s.body)->DamageMult = c.mult;
        // Needed before the shot: the zones look up the soldier's damage in their first update.
        rig.frames(1);
        ASSERT_EQ(s.head->damageManage.get(), s.damage) << "found on the zone's root at the first update";
        // The shot flies level, so its starting height picks the zone: 1.5 m meets the head and
        // 0.7 m the body.
        const float height = head ? 1.5f : 0.7f;
        rig.fire({0, height, 0});
        rig.frames(5);

        ASSERT_EQ(s.recorder->heard(), 1);
        const DamageHeard& message = damageLog().front();
        EXPECT_EQ(message.amount, static_cast<float>(c.damage)) << "the message is not scaled";
        EXPECT_EQ(message.hpBefore, 100 - c.viaZone) << "the zone's call came first";
        // Both zones' fronts are 0.15 m before the soldier's centre line.
        EXPECT_NEAR(message.distanceBefore, 39.85f, 1e-3f) << "the zone passes the distance from where the shot started";
        EXPECT_EQ(s.damage->hp, 100 - c.viaZone - c.damage);
        // The zone's call had left 39.85 here, and the later message overwrote it.
        EXPECT_EQ(s.damage->distancedamage, 10.0f) << "the message path books its own distance";
    }
}

TEST(SoldierZones, ABodyWithSuffixOneAlwaysKillsOutright) {
    ShotRig rig;
    // With 1000 health an ordinary hit of 10 could not kill, so death can only come from the
    // variant.
    Soldier s = rig.soldier("Soldier", {0, 0, 40}, 1000);
    s.body->Suffix = 1;
    rig.frames(1);
    AS_Bullet& bullet = rig.fire({0, 0.7f, 0});
    rig.frames(5);
    ASSERT_TRUE(bullet.hited);
    // Exactly -1 after five frames also shows that nothing was deducted after the killing hit.
    EXPECT_EQ(s.damage->hp, -1) << "variant 1: dead whatever was left";
    EXPECT_EQ(s.body->Suffix, 1) << "no draw: the zone keeps passing 1";
}

TEST(SoldierZones, BodyHitsPassVariantZeroOneTimeInFourAndTheZoneSwaps) {
    ShotRig rig;
    // Far more health than the 1000 hits of 10 take away, so the soldier lives through all of
    // them.
    Soldier s = rig.soldier("Soldier", {0, 0, 40}, 1000000);
    engine::SceneObject& shooter = rig.h.scene().createObject("Shooter");
    auto* bullet = shooter.addComponent<AS_Bullet>();
    // The bullet only serves as an argument to OnHit; disabled, it does not run its own flight
    // during the frame below.
    bullet->setEnabled(false);
    rig.frames(1);
    const engine::RaycastHit hit = hitOf(s.body->object(), {0, 0.7f, 39.85f});
    constexpr int kHits = 1000;
    int variantZero = 0;
    for (int i = 0; i < kHits; ++i) {
        // Called directly, so no damage message follows and each hit costs 10 once, not twice as a
        // real shot would.
        s.body->OnHit(hit, *bullet);
        ASSERT_TRUE(s.body->Suffix == 2 || s.body->Suffix == 0);
        variantZero += s.body->Suffix == 2; // it keeps the variant it did not pass
    }
    // r in 0..19 and r <= 4: a quarter. One in five (r < 4) or in 19 would fall outside.
    EXPECT_GT(variantZero, 210);
    // The expected count is 250 with a standard deviation of about 13.7, so the limits lie roughly
    // three deviations to either side.
    EXPECT_LT(variantZero, 290);
    EXPECT_EQ(s.damage->hp, 1000000 - kHits * 10) << "every body hit passes the bullet's damage";
}

TEST(HitZones, ARootlessZoneBelongsToTheTopOfItsHierarchyAndWorksWithoutASoldier) {
    ShotRig rig;
    engine::SceneObject& top = rig.h.scene().createObject("Truck");
    engine::SceneObject& door = rig.h.scene().createObject("Door", &top);
    engine::SceneObject& other = rig.h.scene().createObject("Other");
    // Stands outside the truck's hierarchy, so a root kept from the scene cannot be mistaken for
    // the one found by climbing to the top.
    engine::SceneObject& handle = rig.box("Handle", {0, 1.6f, 30});
    // Two levels below the truck, so taking the direct parent as the root would give the door and
    // fail.
    handle.setParent(&door);
    engine::SceneObject& mark = rig.h.scene().createTemplate("Mark");
    // Inactive while it is set up, so the zone first wakes with its fields in place. The root is
    // filled in on activation, which is why it can be checked below before any frame has run.
    handle.setActive(false);
    auto* zone = handle.addComponent<Hit_Head>();
    zone->DecayFX = &mark;
    engine::SceneObject& second = rig.h.scene().createObject("Second", &door);
    second.setActive(false);
    auto* kept = second.addComponent<AS_BulletHiter>();
    kept->RootObject = &other;
    handle.setActive(true);
    second.setActive(true);
    EXPECT_EQ(zone->RootObject.get(), &top);
    EXPECT_EQ(kept->RootObject.get(), &other) << "a root set by the scene stays";

    rig.frames(1);
    EXPECT_FALSE(zone->damageManage) << "the truck has no soldier's damage";
    rig.fire();
    rig.frames(5);
    // The shot passes through a zone whose damageManage is null; the lack of a soldier must skip
    // only the damage, not the effects.
    EXPECT_EQ(rig.copiesOf("Mark").size(), 1u) << "the mark and the sound still come";
    EXPECT_NE(findNamed(rig.h.scene(), "Hit audio"), nullptr);
}

TEST(HitZones, AZoneHitLeavesItsEffectsAndMarkEachForItsOwnTime) {
    ShotRig rig;
    engine::Scene& scene = rig.h.scene();
    engine::SceneObject& impact = scene.createTemplate("Impact");
    engine::SceneObject& flow = scene.createTemplate("Flow");
    engine::SceneObject& mark = scene.createTemplate("Mark");
    engine::SceneObject& target = rig.box("Target", {0, 1.6f, 30}, {2, 2, 0.3f});
    const engine::Quat yaw = engine::Quat::fromEuler(0, 30, 0);
    // The turn makes the face's normal differ from the line of fire, so effects aligned with the
    // wrong one of the two are caught.
    target.transform().setRotation(yaw);
    target.setActive(false);
    auto* zone = target.addComponent<AS_BulletHiter>();
    zone->ParticleHit = &impact;
    zone->ParticleFlow = &flow;
    zone->DecayFX = &mark;
    zone->ParticleLifeTime = 1.0f;
    zone->ParticleParticleFlowLifeTime = 1.5f;
    zone->DecayDuration = 4.0f;
    target.setActive(true);
    AS_Bullet& bullet = rig.fire();
    rig.frames(4);
    ASSERT_TRUE(bullet.hited);

    const auto impacts = rig.copiesOf("Impact"), flows = rig.copiesOf("Flow"), marks = rig.copiesOf("Mark");
    ASSERT_EQ(impacts.size(), 1u);
    ASSERT_EQ(flows.size(), 1u);
    ASSERT_EQ(marks.size(), 1u);
    // The struck face looks along the box's local -z, turned with the box.
    const engine::Vec3 normal = yaw * engine::Vec3{0, 0, -1};
    expectNear(impacts[0]->transform().forward(), normal);
    // At x = 0 the turned front face lies 0.15 / cos 30, about 0.17 m, before the centre, which is
    // within the 0.3 allowed.
    EXPECT_NEAR(impacts[0]->transform().position().z, 30.0f, 0.3f);
    EXPECT_EQ(flows[0]->parent(), &bullet.object()) << "carried by the bullet";
    EXPECT_LT(engine::angleBetween(flows[0]->transform().rotation(), yaw), 0.1f) << "turned like the hit object";
    expectNear(marks[0]->transform().position(), impacts[0]->transform().position());
    // The mark faces a fixed, slightly downward direction that does not follow the normal of the
    // hit.
    expectNear(marks[0]->transform().forward(), engine::Vec3{0, -0.2f, 1}.normalized());

    // These references turn null once their object is destroyed, whereas the raw pointers above
    // must not be used after that.
    engine::Ref<engine::SceneObject> i(impacts[0]), f(flows[0]), m(marks[0]);
    // The three waits run one after another, so each expects only the remainder: 1.0, then 1.5 -
    // 1.0 = 0.5, then 4.0 - 1.5 = 2.5 seconds. Two frames of slack cover the stepping.
    EXPECT_NEAR(secondsUntil(rig, [&] { return !i; }), 1.0f, 2 * ShotRig::kStep);
    EXPECT_NEAR(secondsUntil(rig, [&] { return !f; }), 0.5f, 2 * ShotRig::kStep);
    EXPECT_NEAR(secondsUntil(rig, [&] { return !m; }), 2.5f, 2 * ShotRig::kStep);
}

TEST(HitZones, ImpactSoundsFollowBulletTimeDownToHalfPitchAndGoAfterThreeSeconds) {
    ShotRig rig({.audio = true});
    engine::SceneObject& target = rig.box("Target", {0, 0, 10});
    auto* zone = target.addComponent<AS_BulletHiter>();
    zone->Sounds = {std::make_shared<engine::AudioClip>("thud", 8000, 1, std::vector<std::int16_t>(8000, 1000))};
    // The pitch equals the time scale until it reaches its floor: 0.8 stays 0.8, but 0.2 is raised
    // to 0.5.
    for (const auto& [scale, pitch] : {std::pair{1.0f, 1.0f}, std::pair{0.8f, 0.8f}, std::pair{0.2f, 0.5f}}) {
        SCOPED_TRACE(scale);
        rig.h.runtime().clock().setTimeScale(scale);
        zone->AddAudio({1, 2, 3});
        // Bullet time is needed only while the sound is created. Back at normal speed, the pitch
        // checked below must have been fixed at that moment.
        rig.h.runtime().clock().setTimeScale(1.0f);
        engine::SceneObject* sound = findNamed(rig.h.scene(), "Hit audio");
        ASSERT_NE(sound, nullptr);
        expectNear(sound->transform().position(), {1, 2, 3});
        auto* source = sound->getComponent<engine::AudioSource>();
        EXPECT_FLOAT_EQ(source->pitch, pitch);
        EXPECT_EQ(source->volume, 1.0f);
        EXPECT_TRUE(source->isPlaying());
        engine::Ref<engine::SceneObject> held(sound);
        // Waiting the sound out also clears the way for the next round, where the lookup by name
        // must find the new object.
        EXPECT_NEAR(secondsUntil(rig, [&] { return !held; }), 3.0f, 2 * ShotRig::kStep);
    }
    zone->Sounds.clear();
    zone->AddAudio({1, 2, 3});
    engine::SceneObject* silent = findNamed(rig.h.scene(), "Hit audio");
    ASSERT_NE(silent, nullptr) << "the object comes even without sounds";
    EXPECT_FALSE(silent->getComponent<engine::AudioSource>()->isPlaying());
}

/// A fuel tanker with two named parts, its wreck with the same parts in other poses and one
/// part of its own, and the mission controller.
struct TankerScene {
    explicit TankerScene(ShotRig& rig, int level) {
        engine::Scene& s = rig.h.scene();
        engine::SceneObject& levels = s.createObject("Levels");
        s.createObject("StartPoint", &s.createObject("Level 1", &levels));
        engine::SceneObject& gameObject = s.createObject("Game");
        // Kept inactive until levelTransform is set, so the controller does not wake without it.
        gameObject.setActive(false);
        game = gameObject.addComponent<game::mission::GameScript>();
        game->levelTransform = &levels.transform();
        gameObject.setActive(true);
        // Set after activation, so nothing the controller does on waking can overwrite the level
        // or the count.
        game->level = level;
        game->killTotalEnemy = 3;

        wreck = &s.createTemplate("Wreck");
        // The wreck's parts start in poses unlike the tanker's, so a match after the explosion
        // proves the poses were carried over.
        s.createTemplate("Cab", wreck).transform().setLocalPosition({5, 5, 5});
        engine::SceneObject& wreckTank = s.createTemplate("Tank", wreck);
        // Nested under Tank in both objects, which tests that parts are matched below the first
        // level too.
        s.createTemplate("Valve", &wreckTank).transform().setLocalPosition({-4, 0, 0});
        s.createTemplate("Smoke", wreck).transform().setLocalPosition({0, 3, 0});

        // Before its turn the box spans x from -1 to 5, so shots along x = 0 and x = 0.5 to either
        // side all strike it.
        tanker = &rig.box("Tanker", {2, 1.6f, 30}, {6, 3, 2});
        tanker->transform().setRotation(engine::Quat::fromEuler(0, 20, 0));
        engine::SceneObject& cab = s.createObject("Cab", tanker);
        cab.transform().setLocalPosition({0, 0.5f, 2.5f});
        cab.transform().setLocalRotation(engine::Quat::fromEuler(0, 0, 10));
        engine::SceneObject& tank = s.createObject("Tank", tanker);
        tank.transform().setLocalPosition({0, 0.2f, -1});
        s.createObject("Valve", &tank).transform().setLocalPosition({1, 0.7f, 0});
        tanker->setActive(false);
        zone = tanker->addComponent<Hit_Normal>();
        // Assigned while the tanker is inactive, so the zone already has its wreck when it wakes.
        zone->bombAfter = wreck;
        tanker->setActive(true);
    }
    game::mission::GameScript* game = nullptr;
    engine::SceneObject* wreck = nullptr;
    engine::SceneObject* tanker = nullptr;
    Hit_Normal* zone = nullptr;
};

TEST(ExplosiveProps, AHitTankerTurnsIntoItsWreckPartByPartAndCountsInTankerMissionsOnly) {
    // Level 8 lowers the remaining count from 3 to 2, while level 7 leaves it at 3.
    for (const auto& [level, counted] : {std::pair{8, 1}, std::pair{7, 0}}) {
        SCOPED_TRACE(level);
        ShotRig rig;
        TankerScene t(rig, level);
        engine::Ref<engine::SceneObject> tanker(t.tanker);
        // World poses are noted before the shot because the tanker no longer exists when they are
        // compared.
        const engine::Vec3 tankerAt = t.tanker->transform().position();
        const engine::Vec3 cabAt = t.tanker->findChild("Cab")->transform().position();
        const engine::Vec3 valveAt = t.tanker->findChild("Tank/Valve")->transform().position();
        const engine::Quat cabTurn = t.tanker->findChild("Cab")->transform().rotation();
        rig.fire();
        rig.frames(4);

        EXPECT_EQ(t.game->killTotalEnemy, 3 - counted);
        EXPECT_FALSE(tanker) << "gone at the end of the frame of the hit";
        const auto wrecks = rig.copiesOf("Wreck");
        ASSERT_EQ(wrecks.size(), 1u);
        engine::SceneObject& w = *wrecks[0];
        expectNear(w.transform().position(), tankerAt);
        expectNear(w.findChild("Cab")->transform().position(), cabAt);
        EXPECT_LT(engine::angleBetween(w.findChild("Cab")->transform().rotation(), cabTurn), 0.05f);
        expectNear(w.findChild("Tank/Valve")->transform().position(), valveAt);
        expectNear(w.findChild("Smoke")->transform().localPosition(), {0, 3, 0}); // a part the tanker lacks stays put
        EXPECT_NE(findNamed(rig.h.scene(), "Hit audio"), nullptr);

        // The wreck is temporary as well and is removed after 20 seconds of game time.
        engine::Ref<engine::SceneObject> held(&w);
        EXPECT_NEAR(secondsUntil(rig, [&] { return !held; }), 20.0f, 2 * ShotRig::kStep);
    }
}

// A destroyed tanker stays until the end of the frame, so a second bullet in the same frame can
// still reach its zone. That hit must neither count nor leave another wreck.
TEST(ExplosiveProps, TwoBulletsInOneFrameBlowATankerUpOnce) {
    ShotRig rig;
    TankerScene t(rig, 8);
    // The two shots start side by side and are fired before any frame runs, so they travel in
    // step.
    rig.fire({-0.5f, 1.6f, 0});
    rig.fire({0.5f, 1.6f, 0});
    rig.frames(4);
    // One explosion takes the count from 3 to 2; a second would have left 1.
    EXPECT_EQ(t.game->killTotalEnemy, 2);
    EXPECT_EQ(rig.copiesOf("Wreck").size(), 1u);
}

} // namespace
} // namespace shot_test
