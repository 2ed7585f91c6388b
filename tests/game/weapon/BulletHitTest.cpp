// The bullet's hit rays: which hits it takes, in which order, how many, and when it stops.
#include "engine/core/MathUtil.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/weapon/ShotRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace shot_test {
namespace {

// A bullet from (0, 1.6, 0) along +z at 790 m/s: the ray of frame n covers z from 12.34 (n - 2)
// to 12.34 (n - 1), so anything between 24.7 and 37 m is met by the ray of frame 4.
constexpr float kOneRay = 30.0f;

// Flattens the shared damage log into object names, in the order the messages arrived. Callers
// compare the whole list, so an entry left from an earlier rig in the same loop would fail the
// next case.
std::vector<std::string> heardInOrder() {
    std::vector<std::string> out;
    for (const DamageHeard& d : damageLog()) out.push_back(d.object);
    return out;
}

// Level unit vector at a yaw measured from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0,
// 0).
engine::Vec3 alongYaw(float degrees) {
    return {std::sin(degrees * engine::kDegToRad), 0.0f, std::cos(degrees * engine::kDegToRad)};
}

// Launch has two stages. Making the bullet already reports the shot, shows the mesh and stores the
// start position; direction, velocity and the body's settings are checked only after the first
// frame.
TEST(BulletLaunch, TheBulletStartsFromWhereItWasMadeAlongItsForwardAxis) {
    ShotRig rig;
    // The mesh is off on the template, so an enabled mesh on the copy can only come from the
    // launch.
    rig.bulletTemplate->addComponent<engine::MeshRenderer>()->setEnabled(false);
    rig.bulletSettings().MuzzleVelocity = 500.0f;
    const engine::Vec3 aim = engine::Vec3{0.0f, 0.2f, 1.0f}.normalized();
    AS_Bullet& bullet = rig.fire({1, 2, 3}, aim);
    EXPECT_EQ(rig.preset->zones(PresetEvent::Shoot).size(), 1u) << "the style hears the shot when the bullet is made";
    EXPECT_TRUE(bullet.object().getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(bullet.initialPosition, (engine::Vec3{1, 2, 3}));

    auto* body = bullet.object().getComponent<engine::Rigidbody>();
    // Written between creation and the first frame, so the values expected below prove that the
    // first update overwrites them. Drag left in place would slow the bullet below its muzzle
    // velocity.
    body->mass = 5.0f;
    body->drag = 2.0f;
    body->angularDrag = 2.0f;
    rig.frames(1);
    expectNear(bullet.initialDirection, aim);
    expectNear(bullet.initialVelocity, aim * 500.0f, 1e-2f);
    EXPECT_EQ(bullet.pointShoot, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->drag, 0.0f);
    EXPECT_EQ(body->angularDrag, 0.0f);
    expectNear(body->velocity(), aim * 500.0f, 1e-2f);
    expectNear(bullet.transform().forward(), aim);
    // The first frame includes one physics step, which moves the bullet 500 / 64, about 7.8 m,
    // along the aim.
    expectNear(bullet.transform().position(), engine::Vec3{1, 2, 3} + aim * (500.0f * ShotRig::kStep), 1e-2f);
}

TEST(BulletHits, HeadAndBodyOnOneRayAreBothTakenNearerFirst) {
    ShotRig rig;
    Soldier s = rig.soldier("Soldier", {0, 0, 40});
    // Crouched: the head is in front of the body at the same height.
    s.head->transform().setLocalPosition({0, 0.7f, -0.5f});
    // The soldier's root hears what is passed up from its children; recorders on the zones also
    // log which one was struck, and that makes the order visible.
    s.head->object().addComponent<DamageRecorder>();
    s.body->object().addComponent<DamageRecorder>();
    AS_Bullet& bullet = rig.fire({0, 0.7f, 0});
    // At 40 m the soldier stands in the stretch from 37.0 to 49.4 m covered by the ray of frame 5,
    // so five frames are just enough and a single ray meets both zones.
    rig.frames(5);

    EXPECT_EQ(heardInOrder(), (std::vector<std::string>{"Head", "Soldier", "Body", "Soldier"}))
        << "the message goes up from each hit object, nearer hit first";
    EXPECT_EQ(rig.preset->zones(PresetEvent::TargetHited), (std::vector<std::string>{"Head", "Body"}));
    EXPECT_EQ(bullet.hitcount, 2) << "marked at the head, the loop still takes the body";
    EXPECT_TRUE(bullet.destroyed);
    // Rays cast in flight set hited and the launch ray sets firsthited. The launch ray ends at 20
    // m, short of this soldier.
    EXPECT_TRUE(bullet.hited);
    EXPECT_FALSE(bullet.firsthited);
    EXPECT_EQ(bullet.hittedList.size(), 2u);
    EXPECT_EQ(rig.preset->count(PresetEvent::OnBulletDestroy), 1) << "once, after the ray's loop";
}

// Overlapping rays meet the same collider more than once, so the bullet has to remember what it
// has hit. Without that memory each box would take damage twice.
TEST(BulletHits, AColliderCrossedByLaterRaysIsHitOnce) {
    ShotRig rig;
    AS_Bullet& settings = rig.bulletSettings();
    settings.MuzzleVelocity = 64.0f; // one metre a step: every point is under two 2 m rays
    // The default launch ray is 20 m long and would take both boxes before the bullet moved,
    // leaving nothing for the overlapping rays to show.
    settings.FirstRaylength = 0.0f;
    settings.DestroyWhenHit = false;
    engine::SceneObject& first = rig.box("First", {0, 1.6f, 6});
    engine::SceneObject& second = rig.box("Second", {0, 1.6f, 9});
    AS_Bullet& bullet = rig.fire();
    rig.frames(16);
    // Past 12 m even a ray reaching 2 m back has left the second box behind, so the counts below
    // are final.
    ASSERT_GT(bullet.transform().position().z, 12.0f);
    EXPECT_EQ(first.getComponent<DamageRecorder>()->heard(), 1);
    EXPECT_EQ(second.getComponent<DamageRecorder>()->heard(), 1);
    EXPECT_EQ(bullet.hitcount, 2);
    EXPECT_FALSE(bullet.destroyed);
}

// A target is refused for a tag in IgnoreTag or for sharing the bullet's own tag. The Round at
// Bullet case shows that the second rule compares with the bullet's current tag and not with a
// fixed word.
TEST(BulletHits, IgnoredTagsAndTheBulletsOwnTagAreNeverHit) {
    struct Case {
        const char* bulletTag;
        const char* targetTag;
        bool hit;
    };
    const Case cases[] = {
        {"Bullet", "Player", false}, {"Bullet", "Ghost", false},  {"Bullet", "Bullet", false},
        {"Round", "Round", false},   {"Round", "Bullet", true},   {"Bullet", "Untagged", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bulletTag) + " at " + c.targetTag);
        ShotRig rig;
        rig.bulletTemplate->setTag(c.bulletTag);
        rig.bulletSettings().IgnoreTag = {"Player", "Ghost"};
        engine::SceneObject& target = rig.box("Target", {0, 1.6f, kOneRay}, {1, 1, 0.2f}, c.targetTag);
        AS_Bullet& bullet = rig.fire();
        rig.frames(5);
        EXPECT_EQ(target.getComponent<DamageRecorder>()->heard(), c.hit ? 1 : 0);
        EXPECT_EQ(bullet.hitcount, c.hit ? 1 : 0);
        EXPECT_EQ(bullet.hittedList.size(), c.hit ? 1u : 0u) << "a refused collider is not remembered either";
    }
}

// The limit lies between the two yaws: 58 degrees is taken and 62 refused, though the ray meets
// the target squarely both times.
TEST(BulletHits, OnlyHitsWithinSixtyDegreesOfTheLaunchDirectionCount) {
    // The bullet flies along `yaw` (a homing turn would do the same); its launch direction is
    // made +z after the first frame, so the hit point is `yaw` off it, seen from the launch point.
    for (const auto& [yaw, taken] : {std::pair{58.0f, true}, std::pair{62.0f, false}}) {
        SCOPED_TRACE(yaw);
        ShotRig rig;
        const engine::Vec3 path = alongYaw(yaw);
        engine::SceneObject& target = rig.box("Target", engine::Vec3{0, 1.6f, 0} + path * kOneRay);
        // Turned to face the path, so the ray enters through the middle of the near face and the
        // hit point stays exactly `yaw` degrees off +z.
        target.transform().setRotation(engine::Quat::lookRotation(path));
        AS_Bullet& bullet = rig.fire({0, 1.6f, 0}, path);
        rig.frames(1);
        // Has to follow the first frame, because that update sets initialDirection from the
        // bullet's own heading and would overwrite an earlier value.
        bullet.initialDirection = engine::Vec3::forward();
        rig.frames(4);
        EXPECT_EQ(target.getComponent<DamageRecorder>()->heard(), taken ? 1 : 0);
        EXPECT_EQ(bullet.hited, taken);
    }
}

// With DestroyWhenHit off, only the tag of the wall can stop the bullet. The scene tag is not set
// up here, so it has to be a destroyer tag by default.
TEST(BulletHits, DestroyerTagsStopTheBulletEvenWhenHitsDoNot) {
    for (const auto& [tag, stops] : {std::pair{"scene", true}, std::pair{"Untagged", false}}) {
        SCOPED_TRACE(tag);
        ShotRig rig;
        rig.bulletSettings().DestroyWhenHit = false;
        rig.box("Wall", {0, 1.6f, kOneRay}, {1, 1, 0.2f}, tag);
        // At 60 m this box belongs to the ray of frame 6, which covers 49.4 to 61.7 m. It is heard
        // only if the bullet outlives the wall met in frame 4, and eight frames leave time for
        // that.
        engine::SceneObject& behind = rig.box("Behind", {0, 1.6f, 60});
        AS_Bullet& bullet = rig.fire();
        rig.frames(8);
        EXPECT_EQ(bullet.destroyed, stops);
        EXPECT_EQ(behind.getComponent<DamageRecorder>()->heard(), stops ? 0 : 1) << "a stopped bullet casts no more rays";
        EXPECT_EQ(rig.preset->count(PresetEvent::OnBulletDestroy), stops ? 1 : 0);
    }
}

// All three boxes lie within the ray of frame 4, so the limit has to cut inside one ray's sorted
// hits and not between frames.
TEST(BulletHits, HitCountMaxTakesOnlyTheNearestHitsOfARay) {
    struct Case {
        int max;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{1, {"Near"}}, Case{2, {"Near", "Middle"}}}) {
        SCOPED_TRACE(c.max);
        ShotRig rig;
        rig.bulletSettings().HitCountMax = c.max;
        // Leaves the hit limit as the only thing that can mark the bullet as destroyed.
        rig.bulletSettings().DestroyWhenHit = false;
        // Made far first, so the ray's raw order is not the distance order by accident.
        rig.box("Far", {0, 1.6f, 31});
        rig.box("Middle", {0, 1.6f, 29});
        rig.box("Near", {0, 1.6f, 27});
        AS_Bullet& bullet = rig.fire();
        rig.frames(5);
        EXPECT_EQ(heardInOrder(), c.heard);
        EXPECT_EQ(bullet.hitcount, c.max);
        EXPECT_TRUE(bullet.destroyed) << "the last allowed hit marks the bullet";
    }
}

// A ray normally spans the last stretch flown but is never shorter than 2 m. At 1% time a frame
// moves the bullet only about 790 / 64 * 0.01 = 0.12 m, so the minimum sets the length.
TEST(BulletHits, ASlowedBulletStillLooksTwoMetresBehindItself) {
    ShotRig rig;
    AS_Bullet& bullet = rig.fire();
    rig.frames(3);
    // Bullet time: a hundredth of the speed, steps shortened to match.
    rig.h.runtime().clock().setTimeScale(0.01f);
    rig.h.runtime().clock().setPhysicsStep(0.0001f);
    // The ray of a frame covers the step before it, so the first slowed frame can still cast a
    // full 12.34 m ray. The second one brings the short stretch asserted next.
    rig.frames(2);
    ASSERT_LT(bullet.runningmMagnitude, 0.2f);
    const float z = bullet.transform().position().z;
    // Both boxes are made behind the bullet, where no earlier ray could have found them. At 1.5 m
    // and 2.5 m they stand on either side of the 2 m reach.
    engine::SceneObject& inside = rig.box("Inside", {0, 1.6f, z - 1.5f}, {1, 1, 0.1f});
    engine::SceneObject& outside = rig.box("Outside", {0, 1.6f, z - 2.5f}, {1, 1, 0.1f});
    rig.frames(1);
    EXPECT_EQ(inside.getComponent<DamageRecorder>()->heard(), 1);
    EXPECT_EQ(outside.getComponent<DamageRecorder>()->heard(), 0);
}

// Separates two ways a bullet's object goes away: running out of LifeTime is silent, while being
// marked by a hit sends OnBulletDestroy once.
TEST(BulletHits, OnlyAHitThatMarksTheBulletReportsItsEnd) {
    struct Case {
        const char* label;
        bool target;
        bool destroyWhenHit;
        int reported;
    };
    const Case cases[] = {
        {"expires in the air", false, true, 0},
        {"hits and flies on", true, false, 0},
        {"hits and stops", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShotRig rig;
        rig.bulletSettings().LifeTime = 1.0f;
        // Far shorter than LifeTime, so the moment of removal tells which timer ran: about 0.31 s
        // after a stopping hit, about 1.02 s otherwise, against a tolerance of 0.04 s.
        rig.bulletSettings().DestroyDuration = 0.25f;
        rig.bulletSettings().DestroyWhenHit = c.destroyWhenHit;
        if (c.target) rig.box("Target", {0, 1.6f, kOneRay});
        rig.fire();
        rig.frames(4); // the hit, if any, is in the fourth frame
        const float stoppedAt = rig.gameTime();
        const float expectedEnd = c.reported ? stoppedAt + 0.25f : ShotRig::kStep + 1.0f;
        while (rig.bulletsAlive() > 0 && rig.gameTime() < 3.0f) rig.frames(1);
        EXPECT_NEAR(rig.gameTime(), expectedEnd, 2.5f * ShotRig::kStep) << "LifeTime after the first update, or DestroyDuration after the stop";
        EXPECT_EQ(rig.preset->count(PresetEvent::OnBulletDestroy), c.reported);
        // The one event present in every case is the shot itself. The target is a plain box
        // without a hit zone, so it adds no target report.
        EXPECT_EQ(rig.preset->events.size(), 1u + static_cast<unsigned>(c.reported)) << "and nothing else";
    }
}

TEST(BulletHits, AHitBodyIsPushedAndPlainTargetsGetTheBulletsOwnEffect) {
    for (const bool sticky : {false, true}) {
        SCOPED_TRACE(sticky);
        ShotRig rig;
        engine::SceneObject& spark = rig.h.scene().createTemplate("Spark");
        AS_Bullet& settings = rig.bulletSettings();
        settings.ParticleHit = &spark;
        settings.ParticleSticky = sticky;
        engine::SceneObject& crate = rig.box("Crate", {0, 1.6f, kOneRay});
        auto* body = crate.addComponent<engine::Rigidbody>();
        // Without gravity the push is the only source of velocity.
        body->useGravity = false;
        body->mass = 2.0f;
        rig.fire();
        // The hit comes in the fourth frame and the velocity is read straight after it: 3000 / 64
        // / 2 is about 23.4 m/s.
        rig.frames(4);
        // Force mode: the push acts over the one step it was given in.
        expectNear(body->velocity(), {0, 0, 3000.0f * ShotRig::kStep / 2.0f}, 0.5f);

        const auto sparks = rig.copiesOf("Spark");
        ASSERT_EQ(sparks.size(), 1u);
        expectNear(sparks[0]->transform().forward(), {0, 0, -1}); // facing back along the surface normal
        // A sticky effect becomes a child of the crate and so travels with it after the push;
        // otherwise it stays where it was made.
        EXPECT_EQ(sparks[0]->parent() == &crate, sticky);
        const float madeAt = rig.gameTime();
        while (!rig.copiesOf("Spark").empty() && rig.gameTime() < 10.0f) rig.frames(1);
        // The effect is removed after 3 s whether it sticks or not. The 10 s bound on the loop
        // keeps a lasting effect from hanging the run.
        EXPECT_NEAR(rig.gameTime() - madeAt, 3.0f, 2.0f * ShotRig::kStep);
    }
}

// Damage handlers run inside the bullet's loop over one ray's hits, so they can destroy objects
// that the loop still has to visit, or the bullet that is running it.
TEST(BulletHits, AHandlerThatDestroysWhatTheRayHitsNextOrTheBulletIsSurvived) {
    for (const bool destroyBullet : {false, true}) {
        SCOPED_TRACE(destroyBullet ? "the bullet" : "the next target");
        ShotRig rig;
        rig.bulletSettings().DestroyWhenHit = false;
        engine::SceneObject& first = rig.box("First", {0, 1.6f, 29});
        engine::SceneObject& second = rig.box("Second", {0, 1.6f, 30});
        AS_Bullet& bullet = rig.fire();
        // A Ref turns false once its object is destroyed. The plain reference `bullet` gives no
        // such sign and must not be used after the handler has run.
        engine::Ref<engine::SceneObject> bulletObject(bullet.object());
        first.getComponent<DamageRecorder>()->onDamage = [&] {
            if (destroyBullet)
                rig.h.scene().destroyNow(*bulletObject);
            else
                rig.h.scene().destroyNow(second);
        };
        engine::Ref<engine::SceneObject> secondRef(second);
        rig.frames(4);
        // The same list is right for both cases: either Second is gone when its turn comes, or the
        // bullet is gone and the loop ends before reaching it.
        EXPECT_EQ(heardInOrder(), (std::vector<std::string>{"First"}));
        EXPECT_EQ(static_cast<bool>(bulletObject), !destroyBullet);
        EXPECT_EQ(static_cast<bool>(secondRef), destroyBullet);
        // Further updates after the destruction would bring out any use of a removed object.
        rig.frames(2);
    }
}

// Zero speed gives no direction to normalise and NaN spreads through any sum, so the bullet has to
// catch both before they reach its transform or a ray.
TEST(BulletHits, BrokenSpeedsNeitherCrashNorPoisonTheBullet) {
    for (const bool gravity : {false, true})
        for (const float speed : {0.0f, std::nanf("")}) {
            SCOPED_TRACE(engine::cat(gravity ? "falling, " : "straight, ", speed, " m/s"));
            ShotRig rig({.gravity = gravity});
            rig.bulletSettings().MuzzleVelocity = speed;
            AS_Bullet& bullet = rig.fire();
            rig.frames(10);
            EXPECT_TRUE(bullet.transform().position().isFinite());
            EXPECT_TRUE(bullet.transform().rotation().isFinite());
            EXPECT_EQ(rig.h.log().count("component AS_Bullet: "), 1) << "one warning, not one a step";
            EXPECT_EQ(rig.h.log().count("physics ray"), 0) << "no bad ray reaches the physics world";
        }
}

// With no body the bullet stays at its start, so its reach is the 20 m launch ray: the box at 10 m
// is hit and the one at 30 m is not.
TEST(BulletHits, ABulletWithoutARigidBodyStillHitsWhatItsLaunchRayReaches) {
    ShotRig rig;
    // Removed from the template before firing, so the copy starts without a body.
    rig.h.scene().destroyNow(*rig.bulletTemplate->getComponent<engine::Rigidbody>());
    engine::SceneObject& near = rig.box("Near", {0, 1.6f, 10});
    engine::SceneObject& far = rig.box("Far", {0, 1.6f, kOneRay});
    AS_Bullet& bullet = rig.fire();
    rig.frames(6);
    EXPECT_EQ(near.getComponent<DamageRecorder>()->heard(), 1);
    EXPECT_EQ(far.getComponent<DamageRecorder>()->heard(), 0) << "it goes nowhere";
    EXPECT_TRUE(bullet.firsthited);
    EXPECT_EQ(bullet.transform().position(), (engine::Vec3{0, 1.6f, 0}));
    EXPECT_EQ(rig.h.log().count("no Rigidbody"), 1);
}

TEST(BulletHits, EveryHitRayLeavesADebugLineForTenSeconds) {
    ShotRig rig;
    engine::SceneObject& laser = rig.h.scene().createTemplate("Laser");
    laser.addComponent<engine::LineRenderer>();
    rig.bulletSettings().lineRenderer = &laser;
    rig.fire();
    rig.frames(2);
    std::vector<engine::SceneObject*> lines;
    for (engine::SceneObject* o : rig.h.scene().allObjects())
        if (o->name().rfind("laser ", 0) == 0) lines.push_back(o);
    ASSERT_EQ(lines.size(), 3u) << "the launch ray and two stretch rays";
    EXPECT_EQ(lines[0]->name(), "laser 20 direction (0, 0, 1)");
    // In the first frame the bullet has no stretch behind it yet, so its ray has the 2 m minimum
    // length.
    EXPECT_EQ(lines[1]->name(), "laser 2 direction (0, 0, 1)");
    const auto& launch = lines[0]->getComponent<engine::LineRenderer>()->positions;
    ASSERT_EQ(launch.size(), 2u);
    expectNear(launch[0], {0, 1.6f, 0});
    expectNear(launch[1], {0, 1.6f, 20});
    // The second frame's ray covers the whole first step, 790 / 64 or about 12.34 m.
    const auto& stretch = lines[2]->getComponent<engine::LineRenderer>()->positions;
    ASSERT_EQ(stretch.size(), 2u);
    expectNear(stretch[0], {0, 1.6f, 0}, 1e-2f);
    expectNear(stretch[1], {0, 1.6f, 790.0f * ShotRig::kStep}, 1e-2f);

    // Turns false when the line is removed, which ends the wait. The line dates from the first
    // frame, hence one step plus ten seconds.
    engine::Ref<engine::SceneObject> first(lines[0]);
    while (first && rig.gameTime() < 11.0f) rig.frames(1);
    EXPECT_NEAR(rig.gameTime(), ShotRig::kStep + 10.0f, 2.0f * ShotRig::kStep);
}

} // namespace
} // namespace shot_test
