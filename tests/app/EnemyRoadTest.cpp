// The enemy soldiers in the generated mission scene, through the whole game: they patrol while the
// player keeps his distance, engage and shoot when he comes near or a bullet flies past, hurt him
// until the mission fails, and stand down when the mission is over.
#include "engine/core/Clock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/core/RifleFields.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/HPSliderScript.h"
#include "game/mission/playerDamageControl.h"
#include "tests/app/MissionPlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::enemies::soldier::Enemy;

class EnemyRoad : public test::MissionPlay {
protected:
    /// The soldiers placed in the playing level, by their behaviour.
    std::vector<Enemy*> soldiers() { return rt().scene().findComponents<Enemy>(); }

    engine::SceneObject& player() { return *rt().scene().findWithTag(game::core::kTagPlayer); }
    int playerHealth() { return player().getComponent<game::mission::playerDamageControl>()->playerHP; }

    /// The soldier standing nearest the player.
    Enemy& nearest() {
        const engine::Vec3 at = player().transform().position();
        Enemy* best = nullptr;
        for (Enemy* e : soldiers())
            if (!best || distance(e->transform().position(), at) < distance(best->transform().position(), at)) best = e;
        return *best;
    }

    /// Puts the player `metres` in front of the soldier, on the ground.
    void walkUpTo(const Enemy& soldier, float metres) {
        const engine::Transform& t = soldier.transform();
        engine::Vec3 spot = t.position() + t.forward() * metres;
        spot.y = player().transform().position().y;
        player().transform().setPosition(spot);
    }
};

TEST_F(EnemyRoad, SoldiersPatrolWhileThePlayerKeepsHisDistance) {
    start(3);
    std::vector<engine::Vec3> before;
    for (const Enemy* e : soldiers()) before.push_back(e->transform().position());
    ASSERT_GE(before.size(), 5u) << "level 3 holds its squad";
    seconds(10.0f);
    int moved = 0;
    const std::vector<Enemy*> now = soldiers();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const engine::Vec3 p = now[i]->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.1f) << now[i]->object().name() << " stays on the ground";
        EXPECT_FALSE(now[i]->isStay) << now[i]->object().name() << " has not found the player at the start";
        EXPECT_FALSE(now[i]->targetPositionList.empty());
        if (distance(p, before[i]) > 1.0f) ++moved;
    }
    EXPECT_GE(moved, 1) << "some soldiers ran to their waypoints";
    EXPECT_EQ(playerHealth(), 100) << "nobody fired";
}

TEST_F(EnemyRoad, APlayerWhoWalksUpIsShotUntilTheMissionFails) {
    start(3);
    Enemy& soldier = nearest();
    walkUpTo(soldier, 6.0f);
    auto* bar = rt().scene().findComponent<game::mission::HPSliderScript>();
    ASSERT_NE(bar, nullptr);
    // Comrades within reach join in, so shots are counted by every soldier's firing phases.
    std::vector<Enemy*> squad = soldiers();
    std::vector<bool> fired(squad.size(), false);
    bool engaged = false, flashed = false;
    int shots = 0;
    runUntil(
        [&] {
            engaged = engaged || soldier.isStay;
            flashed = flashed || (soldier.muzzle && soldier.muzzle->activeSelf());
            for (std::size_t i = 0; i < squad.size(); ++i) {
                if (squad[i]->isShellBuild && !fired[i]) ++shots;
                fired[i] = squad[i]->isShellBuild;
            }
            return controller->isGameFailed;
        },
        90.0f);
    EXPECT_TRUE(engaged) << "the soldier engaged the player";
    EXPECT_TRUE(flashed) << "his muzzle flashed";
    const int lost = 100 - playerHealth();
    EXPECT_GE(lost, shots) << "every shot hit, " << shots << " shots";
    EXPECT_LE(lost, 9 * shots) << "a shot takes 1 to 9 points";
    EXPECT_TRUE(controller->isGameFailed) << "the player died; health " << playerHealth();
    EXPECT_LE(controller->playerHP, 0.0f);
    ASSERT_TRUE(bar->_sliderHP);
    EXPECT_LE(bar->_sliderHP->value(), 0.0f) << "the health bar followed";

    // The mission is over: the sensors keep the soldiers from raising their rifles and swap the
    // rifle's crosshair for the scope picture.
    host->run(3);
    for (const Enemy* e : soldiers()) EXPECT_FALSE(e->isGunOn) << e->object().name();
    auto* rifle = find(game::core::kPlayerRifle)->getComponent<game::core::RifleFields>();
    EXPECT_EQ(rifle->CrosshairImg, rifle->CrosshairZoom);
}

TEST_F(EnemyRoad, ANearMissAlertsAFarSoldierWhoShootsBack) {
    start(1);
    engine::SceneObject* target = visibleTarget("Soldier", "Head");
    ASSERT_NE(target, nullptr) << "level 1 shows a soldier";
    holdStill(*target);
    Enemy& soldier = *target->getComponent<Enemy>();
    ASSERT_FALSE(soldier.isStay);
    // Two metres to his side at head height: the bullet flies through his sensor, not him.
    const engine::Transform& t = target->transform();
    aimAt(target->findChild("Head")->transform().position() + t.right() * 2.0f);
    fire();
    runUntil([&] { return soldier.isStay; }, 3.0f);
    EXPECT_TRUE(soldier.isStay) << "the near miss alerted him, " << distance(t.position(), player().transform().position())
                                << " m from the player";
    EXPECT_EQ(target->getComponent<game::enemies::soldier::DamageManager>()->hp, 100) << "and missed him";
    for (const Enemy* e : soldiers()) {
        if (e == &soldier) continue;
        EXPECT_FALSE(e->isStay) << e->object().name() << " heard nothing";
    }
    runUntil([&] { return playerHealth() < 100; }, 10.0f);
    EXPECT_LT(playerHealth(), 100) << "he shot back across the distance";
}

TEST_F(EnemyRoad, WhenTimeRunsOutEverySoldierStandsDown) {
    start(3);
    for (Enemy* e : soldiers()) e->isStay = e->isGunOn = true;
    // Difficulty 1: the first shot comes about 2.5 s after engaging.
    seconds(3.5f);
    ASSERT_GT(100, playerHealth()) << "the alerted squad opened fire";
    controller->gameTime = 0.1f;
    runUntil([&] { return controller->isOutOfTime; }, 2.0f);
    ASSERT_TRUE(controller->isOutOfTime);
    host->run(2);
    for (const Enemy* e : soldiers()) {
        EXPECT_FALSE(e->isStay) << e->object().name() << " back on patrol";
        EXPECT_FALSE(e->isGunOn) << e->object().name();
    }
    auto* rifle = find(game::core::kPlayerRifle)->getComponent<game::core::RifleFields>();
    EXPECT_EQ(rifle->CrosshairImg, rifle->CrosshairZoom);
}

// Knocked loose by a blast, a crate in a soldier's detection volume moves by itself, as does a
// spent case falling there, and so could pair with the volume of every soldier round it in
// every step: the volumes report the player's layer only, so the props hear nothing from them
// while the player does.
TEST_F(EnemyRoad, LoosePropsInADetectionVolumeWakeNothingButThePlayerDoes) {
    struct TriggerCount : engine::Component {
        int fromSoldier = 0;
        const engine::SceneObject* soldier = nullptr;
        void count(const engine::Collider& other) { fromSoldier += &other.object() == soldier; }
        void onTriggerEnter(engine::Collider& other) override { count(other); }
        void onTriggerStay(engine::Collider& other) override { count(other); }
    };
    start(3);
    Enemy& soldier = nearest();
    holdStill(soldier.object());
    engine::Scene& scene = rt().scene();
    std::vector<TriggerCount*> props;
    // A breakable crate (on the props' layer) and one of the rifle's spent cases (the level's).
    std::vector<const engine::SceneObject*> models;
    for (const engine::SceneObject* t : scene.templates())
        if (t->name() == "Crate" || t->name() == "Shell") models.push_back(t);
    float side = 2.0f;
    for (const engine::SceneObject* model : models) {
        const engine::Vec3 at =
            soldier.transform().position() + soldier.transform().right() * side + engine::Vec3{0, 1.5f, 0};
        side += 1.5f;
        engine::SceneObject& prop = scene.instantiate(*model, at, engine::Quat::identity());
        if (!prop.getComponent<engine::Rigidbody>()) prop.addComponent<engine::Rigidbody>();
        auto* probe = prop.addComponent<TriggerCount>();
        probe->soldier = &soldier.object();
        props.push_back(probe);
    }
    ASSERT_EQ(props.size(), 2u) << "the scene has its crate and case templates";
    seconds(2.0f);
    for (const TriggerCount* p : props) {
        EXPECT_NEAR(p->object().transform().position().y, 0.25f, 0.5f) << p->object().name() << " lies by him";
        EXPECT_EQ(p->fromSoldier, 0) << p->object().name() << " paired with his detection volume";
    }
    EXPECT_FALSE(soldier.isStay);
    walkUpTo(soldier, 6.0f);
    seconds(0.5f);
    EXPECT_TRUE(soldier.isStay) << "the player in his volume engages him";
    for (const TriggerCount* p : props) EXPECT_EQ(p->fromSoldier, 0) << p->object().name();
}

} // namespace
