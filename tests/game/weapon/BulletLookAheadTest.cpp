// What the bullet tells its bullet-time style: the shot, the targets it sees coming (launch
// look-ahead, arc prediction, per-step look-ahead), the hit and its end; and homing.
#include "tests/game/weapon/ShotRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shot_test {
namespace {

using Kind = PresetEvent::Kind;

/// A plain hit zone on a box across the line of fire.
AS_BulletHiter& zoneAt(ShotRig& rig, const std::string& name, engine::Vec3 centre, const std::string& tag = "Untagged") {
    return *rig.box(name, centre, {1, 1, 0.3f}, tag).addComponent<AS_BulletHiter>();
}

std::vector<std::pair<Kind, std::string>> story(const RecordingPreset& preset) {
    std::vector<std::pair<Kind, std::string>> out;
    for (const PresetEvent& e : preset.events) out.emplace_back(e.kind, e.zone);
    return out;
}

TEST(BulletLookAhead, AStraightBulletReportsEveryZoneAheadAtLaunchThenOneDetectionThenTheHit) {
    ShotRig rig;
    zoneAt(rig, "Near", {0, 1.6f, 100});
    zoneAt(rig, "Behind the player", {0, 1.6f, 120}, "Player");
    zoneAt(rig, "Far", {0, 1.6f, 150});
    rig.box("Plain", {0, 1.6f, 170});
    AS_Bullet& bullet = rig.fire();
    rig.frames(1);
    const std::vector<std::pair<Kind, std::string>> launch{
        {Kind::Shoot, ""}, {Kind::FirstDetected, "Near"}, {Kind::FirstDetected, "Far"}};
    EXPECT_EQ(story(*rig.preset), launch);
    EXPECT_FALSE(bullet.targetLocked) << "only the arc prediction locks";

    rig.frames(12);
    auto expected = launch;
    expected.insert(expected.end(), {{Kind::TargetDetected, "Near"}, {Kind::TargetHited, "Near"}, {Kind::OnBulletDestroy, ""}});
    EXPECT_EQ(story(*rig.preset), expected) << "the per-step look-ahead sees Near over several steps but reports it once";
    EXPECT_TRUE(bullet.targetdetected);
    for (const PresetEvent& e : rig.preset->events)
        if (e.kind == Kind::FirstDetected || e.kind == Kind::TargetHited) {
            EXPECT_NEAR(e.point.z, e.zone == "Near" ? 99.85f : 149.85f, 1e-3f);
        }
}

TEST(BulletLookAhead, ATargetWithinTheLaunchRayIsHitAtOnceWithoutATargetHitReport) {
    for (const auto& [distance, atLaunch] : {std::pair{10.0f, true}, std::pair{30.0f, false}}) {
        SCOPED_TRACE(distance);
        ShotRig rig;
        zoneAt(rig, "Target", {0, 1.6f, distance});
        AS_Bullet& bullet = rig.fire();
        rig.frames(5);
        EXPECT_EQ(bullet.firsthited, atLaunch);
        EXPECT_EQ(bullet.hited, !atLaunch);
        EXPECT_EQ(rig.preset->count(Kind::TargetHited), atLaunch ? 0 : 1);
        EXPECT_EQ(rig.preset->count(Kind::FirstDetected), atLaunch ? 0 : 1) << "a launch hit skips the look-ahead";
        EXPECT_EQ(rig.preset->count(Kind::OnBulletDestroy), 1);
    }
}

TEST(BulletLookAhead, WithoutAnActionCameraNothingIsReportedAndTheShotStillLands) {
    ShotRig rig({.camera = false});
    engine::SceneObject& target = rig.box("Target", {0, 1.6f, 100});
    target.addComponent<AS_BulletHiter>();
    AS_Bullet& bullet = rig.fire();
    EXPECT_FALSE(bullet.actionPreset);
    rig.frames(10);
    EXPECT_EQ(target.getComponent<DamageRecorder>()->heard(), 1);
    EXPECT_TRUE(bullet.destroyed);
}

/// The arc of a shot from (0, 1.6, 0) along +z at 790 m/s, `z` metres out.
float arcHeight(float z) {
    const float t = z / 790.0f;
    return 1.6f - 0.5f * 9.81f * t * t;
}

TEST(BulletLookAhead, AFallingBulletLocksTheZoneOnItsArcAndHomesOnIt) {
    // The target steps 3 m aside once the bullet is on its way: only homing still reaches it.
    for (const bool homing : {true, false}) {
        SCOPED_TRACE(homing ? "homing" : "not homing");
        ShotRig rig({.gravity = true});
        rig.bulletSettings().Homing = homing;
        AS_BulletHiter& zone = zoneAt(rig, "Target", {0, arcHeight(200.0f), 200.0f});
        engine::SceneObject& target = zone.object();
        AS_Bullet& bullet = rig.fire();
        rig.frames(1);
        ASSERT_EQ(bullet.targetLocked.get(), &target);
        const std::vector<std::pair<Kind, std::string>> launch{{Kind::Shoot, ""}, {Kind::FirstDetected, "Target"}};
        EXPECT_EQ(story(*rig.preset), launch);
        const engine::Vec3 predicted = rig.preset->events[1].point;
        EXPECT_NEAR(predicted.z, 199.85f, 0.05f);
        expectNear(bullet.targetLockedOffset, predicted - target.transform().position());

        target.transform().setPosition(target.transform().position() + engine::Vec3{3, 0, 0});
        rig.frames(25);
        EXPECT_EQ(target.getComponent<DamageRecorder>()->heard(), homing ? 1 : 0);
        EXPECT_EQ(rig.preset->count(Kind::TargetHited), homing ? 1 : 0);
        // The last 40 m are seen by the per-step look-ahead.
        EXPECT_EQ(rig.preset->count(Kind::TargetDetected), homing ? 1 : 0);
        if (homing) {
            EXPECT_FALSE(bullet.targetLocked) << "a detection or a hit ends the lock";
        }
    }
}

TEST(BulletLookAhead, TheArcPredictionFollowsGravityPastPlainObjectsAndStopsAtItsLength) {
    struct Case {
        const char* label;
        float height;         // of the zone's centre at 200 m
        float detectorLength; // metres (and steps) of the prediction
        bool locked;
    };
    const Case cases[] = {
        {"on the arc", arcHeight(200.0f), 2000.0f, true},
        {"on the straight line of the launch", 1.6f, 2000.0f, false},
        {"beyond the prediction", arcHeight(200.0f), 150.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShotRig rig({.gravity = true});
        rig.bulletSettings().DetectorLength = c.detectorLength;
        // 0.4 m tall: the straight line passes above a zone on the arc, and the arc below one on the line.
        rig.box("Target", {0, c.height, 200.0f}, {1, 0.4f, 0.3f}).addComponent<AS_BulletHiter>();
        // Only zones lock: a plain object on the arc is passed by.
        rig.box("Plain", {0, arcHeight(100.0f), 100.0f}, {1, 0.2f, 0.05f});
        AS_Bullet& bullet = rig.fire();
        rig.frames(1);
        EXPECT_EQ(static_cast<bool>(bullet.targetLocked), c.locked);
        EXPECT_EQ(rig.preset->count(Kind::FirstDetected), c.locked ? 1 : 0);
    }
}

} // namespace
} // namespace shot_test
