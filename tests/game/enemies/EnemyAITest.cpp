#include "engine/core/Log.h"
#include "tests/game/enemies/AlertRig.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace enemy_ai_test {

using alert_test::AlertRig;
using alert_test::MissionOptions;
using alert_test::Soldier;
using alert_test::SoldierOptions;

/// A soldier's combat flags at one moment.
struct Cycle {
    bool isStay, isGunOn, isShooting, isShootIdle, isShootFire, isShellBuild;
    float isShootingRate;
    bool operator==(const Cycle&) const = default;
};
[[maybe_unused]] Cycle cycleOf(const alert_test::Enemy& e) {
    return {e.isStay, e.isGunOn, e.isShooting, e.isShootIdle, e.isShootFire, e.isShellBuild, e.isShootingRate};
}
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Cycle& c) {
    return out << "{stay " << c.isStay << ", gunOn " << c.isGunOn << ", shooting " << c.isShooting << ", idle "
               << c.isShootIdle << ", fire " << c.isShootFire << ", shell " << c.isShellBuild << ", rate "
               << c.isShootingRate << "}";
}

float distanceToPlayer(AlertRig& rig, const Soldier& s) {
    return (s.root->transform().position() - rig.h.scene().findByName("Player")->transform().position()).length();
}

int playerHealth(const AlertRig& rig) { return rig.health->playerHP; }

// The player stands 150 m away, far outside the 28 m detection volume: only the sensor can
// alert the soldier. A bullet counts when its path crosses the sensor (trigger) or strikes it
// (solid); a miss wide of the 4 m sensor, or anything not tagged "Bullet", does nothing. An
// alerted soldier raises his rifle, goes into his shooting cycle and hits the far player.
TEST(EnemyAlert, ABulletPastAPatrollingSoldierEngagesHim) {
    const struct {
        const char* what;
        bool trigger;
        float offset;
        const char* tag;
        bool alerted;
    } cases[] = {
        {"through a trigger sensor", true, 2.0f, "Bullet", true},
        {"striking a solid sensor", false, 2.0f, "Bullet", true},
        {"wide of a trigger sensor", true, 6.0f, "Bullet", false},
        {"wide of a solid sensor", false, 6.0f, "Bullet", false},
        {"an untagged body through the sensor", true, 2.0f, "Untagged", false},
        {"a player-tagged body striking it", false, 2.0f, "Player", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertRig rig;
        Soldier s = rig.soldier("Soldier", {0, 0, 0}, {.sensor = {.trigger = c.trigger}});
        rig.frames(3);
        ASSERT_FALSE(s.enemy->isStay);
        ASSERT_GT(distanceToPlayer(rig, s), 100.0f);
        rig.nearMiss(s, c.offset, c.tag);
        rig.frames(AlertRig::kFlightFrames);
        EXPECT_EQ(s.enemy->isStay, c.alerted);
        EXPECT_EQ(s.enemy->isGunOn, c.alerted);
        EXPECT_EQ(s.poses->isPlaying("GunOn"), c.alerted) << "the rifle comes up";

        // Difficulty 4: the raise ends at 0.5 s, its late calls restart the aim until 1 s, then
        // 0.5 s of aiming: the first shot falls at about 1.5 s.
        rig.seconds(2.5f);
        EXPECT_EQ(s.enemy->isShooting, c.alerted) << "in the shooting cycle";
        EXPECT_EQ(s.enemy->isStay, c.alerted) << "an alert by a near miss lasts";
        if (c.alerted) {
            EXPECT_LT(playerHealth(rig), 100) << "he shot the far player";
        } else {
            EXPECT_EQ(playerHealth(rig), 100);
        }
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
    }
}

// Two identical soldiers alerted in the same frame run identical cycles. A second near miss past
// one of them, at any moment of his cycle, must leave it as his twin's: no fresh raise, no reset
// of the aiming countdown.
TEST(EnemyAlert, ASecondBulletChangesNothingForAnEngagedSoldier) {
    enum class Phase { Raising, Aiming, Firing };
    const struct {
        const char* what;
        float after;
        Phase phase;
    } moments[] = {
        {"while raising", 0.2f, Phase::Raising},
        {"while aiming", 1.1f, Phase::Aiming},
        {"while firing", 1.54f, Phase::Firing},
        {"aiming for a later shot", 2.3f, Phase::Aiming},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.what);
        AlertRig rig;
        // 40 m apart: neither sensor nor the second bullet's path comes near the other one.
        Soldier a = rig.soldier("A", {-20, 0, 0});
        Soldier b = rig.soldier("B", {20, 0, 0});
        rig.frames(3);
        rig.nearMiss(a);
        rig.nearMiss(b);
        rig.frames(AlertRig::kFlightFrames);
        ASSERT_TRUE(a.enemy->isStay && b.enemy->isStay);
        rig.seconds(m.after);
        ASSERT_EQ(cycleOf(*a.enemy), cycleOf(*b.enemy));
        const Cycle now = cycleOf(*b.enemy);
        ASSERT_EQ(now.isGunOn, m.phase == Phase::Raising) << now;
        ASSERT_EQ(now.isShootIdle, m.phase == Phase::Aiming) << now;
        ASSERT_EQ(now.isShootFire, m.phase == Phase::Firing) << now;
        rig.nearMiss(a, -1.5f);
        for (int frame = 0; frame < 60; ++frame) {
            rig.frames(1);
            ASSERT_EQ(cycleOf(*a.enemy), cycleOf(*b.enemy)) << "frame " << frame << " after the second bullet";
        }
    }
}

// Whatever ends the mission, every soldier with a sensor is kept out of combat from then on
// and the rifle's unscoped crosshair becomes the scope picture. A soldier without a sensor has
// nobody to stand him down. While the mission plays on nothing changes.
TEST(EnemyAlert, TheMissionsEndStandsEverySensorSoldierDown) {
    using game::mission::GameScript;
    const struct {
        const char* what;
        void (*end)(GameScript&);
        bool over;
    } cases[] = {
        {"the countdown runs out", [](GameScript& g) { g.gameTime = 0.05f; }, true},
        {"the objective is met", [](GameScript& g) { g.killTotalEnemy = 0; }, true},
        {"the player's health is gone", [](GameScript& g) { g.playerHP = 0.0f; }, true},
        {"out of time, set directly", [](GameScript& g) { g.isOutOfTime = true; }, true},
        {"finished, set directly", [](GameScript& g) { g.isGameFinish = true; }, true},
        {"failed, set directly", [](GameScript& g) { g.isGameFailed = true; }, true},
        // The controller stopped, so only its health copy says the mission is over (the
        // player's own health is gone too, or the next shot would report it back above 0).
        {"health at zero alone",
         [](GameScript& g) {
             g.setEnabled(false);
             g.playerHP = 0.0f;
             g.scene().findByName("Player")->getComponent<game::mission::playerDamageControl>()->playerHP = 0;
         },
         true},
        {"the mission plays on", [](GameScript& g) { g.playerHP = 0.5f; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertRig rig;
        Soldier soldiers[] = {rig.soldier("S1", {-20, 0, 0}), rig.soldier("S2", {0, 0, 20}),
                              rig.soldier("S3", {20, 0, 0}, {.sensor = {.trigger = false}})};
        Soldier lone = rig.soldier("Lone", {0, 0, 60}, {.sensor = {.present = false}});
        rig.frames(3);
        for (Soldier& s : soldiers) rig.nearMiss(s);
        lone.enemy->isStay = lone.enemy->isGunOn = true;
        rig.seconds(1.0f);
        for (Soldier& s : soldiers) ASSERT_TRUE(s.enemy->isStay) << s.root->name();
        ASSERT_EQ(rig.rifle->CrosshairImg, rig.crosshair);

        c.end(*rig.controller);
        rig.frames(5);
        for (Soldier& s : soldiers) {
            EXPECT_EQ(s.enemy->isStay, !c.over) << s.root->name();
            if (c.over) {
                EXPECT_FALSE(s.enemy->isGunOn) << s.root->name();
            }
        }
        EXPECT_TRUE(lone.enemy->isStay) << "no sensor watches him";
        EXPECT_EQ(rig.rifle->CrosshairImg, c.over ? rig.scope : rig.crosshair);
        EXPECT_EQ(rig.rifle->CrosshairImg2, rig.crosshair2) << "the other picture is never touched";
        EXPECT_EQ(rig.rifle->CrosshairZoom, rig.scope);
        if (!c.over) continue;

        // It holds every frame: a soldier engaged again between two frames never keeps it.
        for (int frame = 0; frame < 100; ++frame) {
            soldiers[0].enemy->isStay = soldiers[0].enemy->isGunOn = true;
            rig.frames(1);
            EXPECT_FALSE(soldiers[0].enemy->isGunOn);
            EXPECT_FALSE(soldiers[0].enemy->isStay);
        }
        rig.nearMiss(soldiers[1]);
        rig.frames(AlertRig::kFlightFrames);
        EXPECT_FALSE(soldiers[1].enemy->isStay) << "a near miss after the end does not hold";
        rig.seconds(1.0f);
        for (Soldier& s : soldiers) EXPECT_TRUE(s.poses->isPlaying("Idle")) << s.root->name() << " stands on patrol";
    }
}

// The sensor finds "Game" and "M24_Gun" at its own start, whatever the level data left in its
// fields; one copied from a template late in the mission (as the spawners do) finds them too.
// Without them the parts they serve are skipped, quietly: the scene checker reports them.
TEST(EnemyAlert, FindsTheControllerAndTheRifleAtItsStart) {
    const struct {
        const char* what;
        MissionOptions mission;
    } cases[] = {
        {"both present", {}},
        {"no controller", {.controller = false}},
        {"no rifle", {.rifle = false}},
        {"neither", {.controller = false, .rifle = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertRig rig(c.mission);
        engine::SceneObject& decoy = rig.h.scene().createObject("Decoy");
        Soldier placed = rig.soldier("Placed", {-20, 0, 0});
        placed.sensor->game = &decoy;
        placed.sensor->cross = &decoy;
        Soldier pattern = rig.soldier("Pattern", {}, {.asTemplate = true});
        rig.frames(3);
        engine::SceneObject& copy = rig.h.scene().instantiate(*pattern.root, engine::Vec3{20, 0, 0});
        rig.frames(3);
        auto* late = copy.findChild("AlertSensor")->getComponent<alert_test::EnemyAI>();
        ASSERT_NE(late, nullptr);
        auto* lateSoldier = copy.getComponent<alert_test::Enemy>();
        ASSERT_EQ(late->player.get(), &copy) << "the copy's sensor watches the copy";

        engine::SceneObject* game = rig.h.scene().findByName("Game");
        engine::SceneObject* gun = rig.h.scene().findByName("M24_Gun");
        for (const alert_test::EnemyAI* sensor : {placed.sensor, late}) {
            EXPECT_EQ(sensor->game.get(), game);
            EXPECT_EQ(sensor->cross.get(), gun);
        }

        rig.nearMiss(placed);
        rig.bullet({20, 1, -60}, {22, 1, 0});
        rig.frames(AlertRig::kFlightFrames);
        EXPECT_TRUE(placed.enemy->isStay) << "alerts need neither";
        EXPECT_TRUE(lateSoldier->isStay);

        if (rig.controller) rig.controller->isGameFailed = true;
        rig.frames(3);
        EXPECT_EQ(placed.enemy->isStay, !c.mission.controller);
        EXPECT_EQ(lateSoldier->isStay, !c.mission.controller);
        if (rig.rifle) {
            EXPECT_EQ(rig.rifle->CrosshairImg, c.mission.controller ? rig.scope : rig.crosshair);
        }
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
    }
}

// The sensor watches the soldier named in its field: with none, or one that carries no Enemy, a
// bullet and the mission's end touch nobody and break nothing.
TEST(EnemyAlert, ASensorWatchingNoSoldierDoesNothing) {
    AlertRig rig;
    Soldier unset = rig.soldier("Unset", {-20, 0, 0});
    unset.sensor->player.reset();
    Soldier elsewhere = rig.soldier("Elsewhere", {20, 0, 0});
    elsewhere.sensor->player = &rig.h.scene().createObject("NoSoldierHere");
    rig.frames(3);
    rig.nearMiss(unset);
    rig.nearMiss(elsewhere);
    rig.frames(AlertRig::kFlightFrames);
    EXPECT_FALSE(unset.enemy->isStay);
    EXPECT_FALSE(elsewhere.enemy->isStay);
    rig.controller->isOutOfTime = true;
    rig.frames(3);
    EXPECT_EQ(rig.rifle->CrosshairImg, rig.scope) << "the crosshair does not depend on the soldier";
}

// Level data may call the two crosshair operations by name. CrosFalse puts the scope picture in;
// CrosTrue puts the crosshair back into itself, which leaves whatever is there.
TEST(EnemyAlert, CrosshairOperations) {
    AlertRig rig;
    Soldier s = rig.soldier("Soldier", {0, 0, 0});
    // Before its first update the sensor reaches the rifle through a field set by level data.
    s.sensor->cross = rig.h.scene().findByName("M24_Gun");
    s.sensor->object().sendMessage("CrosFalse");
    EXPECT_EQ(rig.rifle->CrosshairImg, rig.scope);
    rig.frames(2);

    rig.rifle->CrosshairImg = rig.crosshair;
    s.sensor->object().sendMessage("CrosTrue");
    EXPECT_EQ(rig.rifle->CrosshairImg, rig.crosshair);
    s.sensor->object().sendMessage("CrosFalse");
    EXPECT_EQ(rig.rifle->CrosshairImg, rig.scope);
    s.sensor->object().sendMessage("CrosTrue");
    EXPECT_EQ(rig.rifle->CrosshairImg, rig.scope) << "nothing is restored";
    EXPECT_EQ(rig.rifle->CrosshairImg2, rig.crosshair2);
}

} // namespace enemy_ai_test
