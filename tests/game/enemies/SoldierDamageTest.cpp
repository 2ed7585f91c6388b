/*
 * Tests of how a soldier takes damage and what its death does to the mission counter and the
 * score. Hits come in three forms: a zone hit with a variant number, which settles a death at
 * once; a plain hit with a distance only, which leaves the death to the next frame; and a message
 * carrying a single float. A rig supplies the mission, the controller and the score keeper, and
 * each test compares hp, the stored distance, the counter and the points after a hit. The level
 * picks the kind of mission, which decides whether a kill or a long shot moves the counter.
 */
#include "tests/game/enemies/DamageRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace soldier_damage_test {

using damage_test::MissionOptions;
using damage_test::MissionRig;
using damage_test::Soldier;

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Kills in a squad mission pay through the score keeper: 57.8 m is six distance steps, so a
// kill there is worth six times its points.
TEST(SoldierHits, ZoneHitsKillAndPayByVariant) {
    // Variant 1 kills whatever the damage, here 10 against 320, and pays 200 per distance step;
    // variants 0 and 2 pay 40. The payouts in these tests fit one step plus one for each full ten
    // metres: 57.8 m gives 5 + 1 = 6, so 240 or 1200 points. Subtracting kMinInt from 100 would
    // overflow, so hp is held at kMaxInt.
    const struct {
        const char* what;
        int hp;
        int damage;
        int suffix;
        bool dies;
        int hpAfter; // when it survives
        int paid;
    } cases[] = {
        {"critical on a full 320", 320, 10, 1, true, 0, 6 * 200},
        {"body hit leaving exactly 0", 100, 100, 0, true, 0, 6 * 40},
        {"head hit past zero", 100, 250, 2, true, 0, 6 * 40},
        {"one point short", 100, 99, 0, false, 1, 0},
        {"a huge negative hit saturates", 100, kMinInt, 0, false, kMaxInt, 0},
        {"the largest hit", 100, kMaxInt, 0, true, 0, 6 * 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MissionRig rig({.level = 3, .objective = 5});
        Soldier& s = rig.started("Soldier", c.hp);
        s.ApplyDamage(c.damage, {0, 0, 30}, 57.8f, c.suffix);
        EXPECT_FLOAT_EQ(s.distancedamage, 57.8f);
        EXPECT_EQ(rig.points(), c.paid);
        EXPECT_EQ(s.object().activeSelf(), !c.dies) << "a death with a listed variant hides the soldier at once";
        // The objective starts at 5 and a kill takes one off, while a hit that is survived leaves
        // it alone.
        EXPECT_EQ(rig.controller->killTotalEnemy, c.dies ? 4 : 5);
        if (c.dies) {
            EXPECT_LE(s.hp, 0);
            EXPECT_FLOAT_EQ(rig.bestDistance(), 57.8f);
        } else {
            EXPECT_EQ(s.hp, c.hpAfter);
        }
    }
}

// The damage is 0 and hp is at its maximum, so only the variant can have caused the death.
TEST(SoldierHits, CriticalHitIsMinusOneWhateverWasLeft) {
    MissionRig rig;
    Soldier& s = rig.started("Soldier", kMaxInt);
    s.ApplyDamage(0, {}, 5.0f, 1);
    EXPECT_EQ(s.hp, -1);
    EXPECT_EQ(rig.points(), 200) << "5 x 40 at 5 m (one distance step)";
}

// Distance mission with a 50 m mark: only a hit strictly beyond it completes the mission, kill
// or not; a kill short of the mark leaves the counter alone.
TEST(SoldierHits, DistanceMissionMarkIsBeatenOnlyByAFartherHit) {
    // A counter of -1 means the mission is complete. At exactly 50 m it stays 50 and at 50.01 m it
    // becomes -1. The 20 m kill shows that killing does not help, and NaN fails the comparison
    // because it is not greater than anything.
    const struct {
        float distance;
        int damage;
        int counter;
        bool dies;
    } cases[] = {
        {50.0f, 10, 50, false},
        {50.01f, 10, -1, false},
        {20.0f, 400, 50, true},
        {60.0f, 400, -1, true},
        {std::numeric_limits<float>::quiet_NaN(), 10, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        MissionRig rig({.level = 1, .objective = 50});
        Soldier& s = rig.started();
        s.ApplyDamage(c.damage, {}, c.distance, 0);
        EXPECT_EQ(rig.controller->killTotalEnemy, c.counter);
        EXPECT_EQ(s.object().activeSelf(), !c.dies);
    }
}

// Which kills move the counter, by mission kind (level mod 4) and the dead soldier's name.
TEST(SoldierHits, KillsMoveTheObjectiveByMissionKind) {
    // Levels 2 and 6 count only the exact name "Adam(Clone)", so plain "Adam" does not qualify.
    // Levels 3, 4 and 36 count a kill under the other names tried here. Level 1 is a distance
    // mission, and 20 m does not beat its mark of 300. A counter already at kMinInt stays there
    // instead of wrapping round.
    const struct {
        int level;
        const char* name;
        int before;
        int after;
    } cases[] = {
        {2, "Adam(Clone)", 1, 0}, {2, "Adam", 1, 1},           {2, "Soldier(Clone)", 1, 1},
        {6, "Adam(Clone)", 1, 0}, {3, "Soldier(Clone)", 5, 4}, {4, "Soldier", 3, 2},
        {36, "Soldier", 1, 0},    {1, "Soldier", 300, 300},    {3, "Soldier", kMinInt, kMinInt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.name);
        MissionRig rig({.level = c.level, .objective = c.before});
        Soldier& s = rig.started(c.name);
        // Variant 1 makes the hit fatal, and 20 m is three distance steps, hence 3 x 200 points in
        // each row.
        s.ApplyDamage(10, {}, 20.0f, 1);
        EXPECT_FALSE(s.object().activeSelf());
        EXPECT_EQ(rig.controller->killTotalEnemy, c.after);
        EXPECT_EQ(rig.points(), 3 * 200) << "the kill is paid in every kind of mission";
    }
}

// A message carries no distance, so 10 m is stored in place of the 300 m left by the earlier zone
// hit. The hp runs 100, 99, 39, 0, and the payment uses the stored 10 m. The messages start at a
// child object and climb to the soldier.
TEST(SoldierHits, MessageKillIsPaidAtTenMetresWhateverTheShot) {
    MissionRig rig({.level = 1, .objective = 500});
    Soldier& s = rig.started("Soldier", 100);
    engine::SceneObject& spine = rig.h.scene().createObject("Spine", &s.object());
    s.ApplyDamage(1, {}, 300.0f, 0); // a zone hit first, from far away
    EXPECT_EQ(rig.controller->killTotalEnemy, 500);

    spine.sendMessageUpwards("ApplyDamage", 60.0f);
    EXPECT_EQ(s.hp, 39);
    EXPECT_FLOAT_EQ(s.distancedamage, 10.0f);
    EXPECT_TRUE(s.object().activeSelf());

    spine.sendMessageUpwards("ApplyDamage", 39.0f);
    EXPECT_EQ(s.hp, 0);
    EXPECT_FALSE(s.object().activeSelf()) << "variant 2 is within the three bodies";
    EXPECT_EQ(rig.points(), 2 * 40) << "10 m is two distance steps";
    EXPECT_FLOAT_EQ(rig.bestDistance(), 10.0f);
    EXPECT_EQ(rig.controller->killTotalEnemy, 500) << "10 m never beats a distance mark";

    spine.sendMessageUpwards("ApplyDamage", 39.0f);
    EXPECT_EQ(rig.points(), 80) << "a hidden soldier hears no more messages";
}

TEST(SoldierHits, MessageTakesOnlyWholeNumbers) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    // Fractions, non-finite values and numbers outside int are refused. 100.000008f is the next
    // float above 100, so even the smallest fraction there counts. 2147483648 is one more than
    // kMaxInt, and -2147483904 is the first float below kMinInt.
    const struct {
        float damage;
        const char* text;
    } rejected[] = {
        {0.5f, "0.5"},
        {33.5f, "33.5"},
        {100.000008f, "100.00001"},
        {kNaN, "nan"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {3e9f, "3e+09"},
        {2147483648.0f, "2147483648"},
        {-2147483904.0f, "-2147483904"},
    };
    MissionRig rig;
    Soldier& s = rig.started("Rifleman", 100);
    for (const auto& c : rejected) {
        SCOPED_TRACE(c.text);
        // Each row expects exactly one warning, so those of earlier rows have to go first.
        rig.h.log().clear();
        s.object().sendMessage("ApplyDamage", c.damage);
        EXPECT_EQ(s.hp, 100);
        EXPECT_FLOAT_EQ(s.distancedamage, 0.0f);
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 1);
        // The space after the number makes the match cover the whole printed value, not just the
        // start of a longer one.
        EXPECT_EQ(
            rig.h.log().count(std::string("Rifleman: component soldier.DamageManager: ApplyDamage: ") + c.text + " "),
            1);
    }
    EXPECT_TRUE(s.object().activeSelf());
    EXPECT_EQ(rig.points(), 0);

    // The rows run in order on one soldier, each starting from the hp the last one left. 100 +
    // 2147483648 saturates at kMaxInt; taking away 2147483520, the largest float below 2^31,
    // leaves 127; and negative zero is a whole number that changes nothing.
    const struct {
        float damage;
        int hp;
    } accepted[] = {{-2147483648.0f, kMaxInt}, {2147483520.0f, kMaxInt - 2147483520}, {-0.0f, kMaxInt - 2147483520}};
    rig.h.log().clear();
    for (const auto& c : accepted) {
        s.ApplyDamage(c.damage);
        EXPECT_EQ(s.hp, c.hp) << c.damage;
    }
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
}

// A soldier already at zero is past counting for the zone and plain hits: no damage, no
// distance, and no distance-mission win for hitting the corpse from far away.
TEST(SoldierHits, HitsOnADeadSoldierCountForNothing) {
    MissionRig rig({.level = 1, .objective = 50});
    Soldier& s = rig.started("Soldier", 100);
    s.ApplyDamage(100, {}, 20.0f, 0);
    ASSERT_EQ(s.hp, 0);
    const int paid = rig.points();
    EXPECT_GT(paid, 0);

    // Each late hit comes from 80 m, beyond the 50 m mark, so one that still counted would turn
    // the counter to -1 and overwrite the stored 20 m.
    const std::function<void()> lateHits[] = {
        [&] { s.ApplyDamage(30, {}, 80.0f, 0); },
        [&] { s.ApplyDamage(30, {}, 80.0f, 1); },
        [&] { s.ApplyDamage(30, {}, 80.0f); },
    };
    for (const auto& hit : lateHits) {
        hit();
        EXPECT_EQ(s.hp, 0);
        EXPECT_FLOAT_EQ(s.distancedamage, 20.0f);
        EXPECT_EQ(rig.controller->killTotalEnemy, 50);
        EXPECT_EQ(rig.points(), paid);
    }
}

// After -150 on 100 the soldier stands at -50, still active and unpaid, until a frame runs. That
// frame must use the distance stored by the last hit, 42 m.
TEST(SoldierHits, PlainHitLeavesTheDeathToTheFrameCheck) {
    MissionRig rig({.level = 3, .objective = 5});
    Soldier& s = rig.started("Soldier", 100);
    s.ApplyDamage(60, {}, 31.0f);
    EXPECT_EQ(s.hp, 40);
    s.ApplyDamage(kMinInt, {}, 31.0f);
    EXPECT_EQ(s.hp, kMaxInt) << "saturates instead of overflowing";
    // Brings hp back from kMaxInt so that the next hit can be fatal.
    s.hp = 100;
    s.ApplyDamage(150, {}, 42.0f);
    EXPECT_EQ(s.hp, -50);
    EXPECT_FLOAT_EQ(s.distancedamage, 42.0f);
    EXPECT_TRUE(s.object().activeSelf());
    EXPECT_EQ(rig.points(), 0);
    EXPECT_EQ(rig.controller->killTotalEnemy, 5);

    rig.h.frames(1);
    EXPECT_FALSE(s.object().activeSelf());
    // 42 m is five distance steps; the frame check's variant is drawn, and may be the critical one.
    const int paid = rig.points();
    EXPECT_TRUE(paid == 5 * 40 || paid == 5 * 200) << paid;
    EXPECT_EQ(rig.controller->killTotalEnemy, 4);
    // The hp stays below zero, so further frames show that the death is paid and counted only
    // once.
    rig.h.frames(3);
    EXPECT_EQ(rig.points(), paid);
    EXPECT_EQ(rig.controller->killTotalEnemy, 4);
}

// A death has to finish with either partner absent. With a keeper, 80 m is nine steps at 200
// points; with a controller, 80 m beats the 50 m mark and sets the counter to -1. The soldier is
// hidden in every case and no error is logged.
TEST(SoldierHits, MissingControllerOrScoreKeeperIsSkipped) {
    const struct {
        bool controller;
        bool keeper;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.controller) + std::to_string(c.keeper));
        MissionRig rig({.level = 1, .objective = 50, .controller = c.controller, .scoreKeeper = c.keeper});
        Soldier& s = rig.started();
        // Without a controller both sides are null, so this also checks that the soldier found
        // none.
        EXPECT_EQ(s.gs.get(), rig.controller);
        s.ApplyDamage(10, {}, 80.0f, 1);
        rig.h.frames(2);
        EXPECT_EQ(s.object().activeSelf(), false);
        EXPECT_EQ(rig.points(), c.keeper ? 9 * 200 : 0);
        if (c.controller) {
            EXPECT_EQ(rig.controller->killTotalEnemy, -1);
        }
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
    }
}

} // namespace soldier_damage_test
