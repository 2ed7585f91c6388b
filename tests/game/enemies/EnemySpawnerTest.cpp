#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Quat.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemySceneRules.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemySpawner.h"
#include "tests/game/enemies/EnemyRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace enemy_spawner_test {

using enemy_test::EnemyRig;
using game::enemies::soldier::Enemy;
using game::enemies::soldier::EnemySpawner;

/// A soldier template as the generated levels hold one: on layer 2, tagged "Enemy", with his
/// controller, pose clips, damage and behaviour, and no waypoints.
engine::SceneObject& soldierTemplate(engine::Scene& s, const std::string& name) {
    engine::SceneObject& t = s.createTemplate(name);
    t.setTag("Enemy");
    t.setLayer(EnemyRig::kSoldierLayer);
    auto* capsule = t.addComponent<engine::CharacterController>();
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    auto* poses = t.addComponent<engine::AnimationPlayer>();
    for (const char* clip : {"Run", "Idle", "FireGun", "AimStraight", "GunOn", "GunOff"})
        poses->addClip({clip, 0.5f, 1.0f, engine::WrapMode::Loop, 0, {}});
    t.addComponent<game::enemies::soldier::DamageManager>()->deadbody.resize(3);
    t.addComponent<Enemy>();
    s.createTemplate("ShellSpawn", &t);
    t.getComponent<Enemy>()->ShellSpawn = &t.child(0)->transform();
    return t;
}

struct SpawnerSetup {
    engine::Vec3 at{0.0f, 4.0f, 0.0f};
    engine::Vec3 scale{20.0f, 1.0f, 10.0f};
    std::vector<engine::Vec3> waypoints{{3, 0, 3}, {-3, 0, 3}};
    std::vector<std::string> templates{"Soldier"};
};

/// The rig's ground (top at y = 0), its player 60 m off, soldier templates and one spawner.
struct SpawnRig {
    explicit SpawnRig(SpawnerSetup setup = {}) {
        for (const std::string& name : setup.templates) templates.emplace_back(&soldierTemplate(rig.h.scene(), name));
        engine::SceneObject& o = rig.h.scene().createObject("Spawner");
        o.transform().setPosition(setup.at);
        o.transform().setLocalScale(setup.scale);
        for (engine::Vec3 w : setup.waypoints) {
            engine::SceneObject& point = rig.h.scene().createObject("Waypoint", &o);
            point.transform().setPosition(w);
        }
        spawner = o.addComponent<EnemySpawner>();
        spawner->Objectman = templates;
    }

    std::vector<engine::SceneObject*> live() {
        std::vector<engine::SceneObject*> out;
        for (const auto& s : spawner->spawnList)
            if (s) out.push_back(s.get());
        return out;
    }

    EnemyRig rig;
    std::vector<engine::Ref<engine::SceneObject>> templates;
    EnemySpawner* spawner = nullptr;
};

// With the defaults and the player inside the wake-up distance: the first soldier about 3 s after
// the start, then one every 3 s, at most 10 alive, never more than 10 in all (a killed one is not
// replaced once ten were made).
TEST(EnemySpawner, SpawnsEveryThreeSecondsUpToItsTotal) {
    SpawnRig s;
    s.rig.placePlayer({5.0f, 0.0f, 0.0f});
    s.rig.seconds(2.9f);
    EXPECT_TRUE(s.spawner->OnActive);
    EXPECT_EQ(s.spawner->spawnList.size(), 0u);
    s.rig.seconds(0.2f);
    EXPECT_EQ(s.spawner->spawnList.size(), 1u);
    s.rig.seconds(2.8f);
    EXPECT_EQ(s.spawner->spawnList.size(), 1u);
    s.rig.seconds(0.3f);
    EXPECT_EQ(s.spawner->spawnList.size(), 2u);
    s.rig.seconds(40.0f);
    EXPECT_EQ(s.live().size(), 10u);
    EXPECT_EQ(s.spawner->ObjectsNumber, 9) << "counted before the last spawn";

    s.rig.h.scene().destroy(*s.live().front());
    s.rig.seconds(10.0f);
    EXPECT_EQ(s.spawner->spawnList.size(), 10u) << "finished for good";
    EXPECT_EQ(s.live().size(), 9u);
    EXPECT_EQ(s.rig.h.log().count(engine::log::Level::Warning), 0);
}

// MaxObject caps the living; a death frees a place, and the next spawn comes once TimeSpawn has
// passed since the last one.
TEST(EnemySpawner, KeepsAtMostMaxObjectAlive) {
    SpawnRig s;
    s.spawner->MaxObject = 3;
    s.spawner->finishObj = 5;
    s.spawner->TimeSpawn = 1.0f;
    s.spawner->PlayerEnter = false;
    s.rig.seconds(10.0f);
    ASSERT_EQ(s.live().size(), 3u);
    s.rig.h.scene().destroy(*s.live()[1]);
    s.rig.h.scene().destroy(*s.live()[2]);
    s.rig.frames(2);
    EXPECT_EQ(s.spawner->spawnList.size(), 4u) << "at once: the last spawn is long past";
    s.rig.seconds(0.9f);
    EXPECT_EQ(s.spawner->spawnList.size(), 4u);
    s.rig.seconds(0.2f);
    EXPECT_EQ(s.spawner->spawnList.size(), 5u);
    s.rig.seconds(20.0f);
    EXPECT_EQ(s.spawner->spawnList.size(), 5u);
    EXPECT_EQ(s.live().size(), 3u);
}

// A spawner of x scale 20 and z scale 10 at (5, 4, -3) puts its soldiers on the ground at whole
// metres from -10 to 9 along x and -5 to 4 along z around it, unturned, named after their
// template, every one patrolling the spawner's children.
TEST(EnemySpawner, PlacesCopiesOnTheGroundOfItsBoxWithItsWaypoints) {
    SpawnRig fresh({.at = {5.0f, 4.0f, -3.0f}, .templates = {"Soldier", "Adam"}});
    fresh.spawner->PlayerEnter = false;
    fresh.spawner->TimeSpawn = 0.0f;
    fresh.spawner->MaxObject = 1000;
    fresh.spawner->finishObj = 1000;
    fresh.rig.frames(1);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    int leaders = 0;
    // Each copy is looked at on the frame it is made, before it starts to move.
    for (int i = 0; i < 200; ++i) {
        fresh.rig.frames(1);
        const engine::SceneObject& soldier = *fresh.spawner->spawnList.back();
        const engine::Vec3 p = soldier.transform().position();
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        EXPECT_FLOAT_EQ(p.z, std::round(p.z));
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "on the ground, not at the spawner's height";
        minX = std::min(minX, p.x - 5.0f);
        maxX = std::max(maxX, p.x - 5.0f);
        minZ = std::min(minZ, p.z + 3.0f);
        maxZ = std::max(maxZ, p.z + 3.0f);
        EXPECT_LT(engine::angleBetween(soldier.transform().rotation(), engine::Quat::identity()), 1e-3f);
        EXPECT_TRUE(soldier.name() == "Soldier(Clone)" || soldier.name() == "Adam(Clone)") << soldier.name();
        leaders += soldier.name() == "Adam(Clone)";
        const Enemy* enemy = soldier.getComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        ASSERT_EQ(enemy->targetPositionList.size(), 2u);
        EXPECT_EQ(enemy->targetPositionList[0].get(), fresh.spawner->targetSpawnList[0].get());
        EXPECT_EQ(enemy->targetPositionList[1].get(), &fresh.spawner->object().child(1)->transform());
    }
    EXPECT_EQ(minX, -10.0f);
    EXPECT_EQ(maxX, 9.0f);
    EXPECT_EQ(minZ, -5.0f);
    EXPECT_EQ(maxZ, 4.0f);
    EXPECT_GT(leaders, 60);
    EXPECT_LT(leaders, 140);
    EXPECT_EQ(fresh.rig.h.log().count(engine::log::Level::Warning), 0);
}

// Asleep while the player is farther than its x scale; wakes as he comes in and sleeps again
// when he leaves. With PlayerEnter off it spawns with nobody near.
TEST(EnemySpawner, WakesByThePlayersDistance) {
    SpawnRig s;
    s.rig.seconds(5.0f);
    EXPECT_FALSE(s.spawner->OnActive);
    EXPECT_TRUE(s.spawner->spawnList.empty());
    s.rig.placePlayer({0.0f, 0.0f, 19.0f}); // 19.4 m from the spawner at 4 m height
    s.rig.frames(1);
    EXPECT_TRUE(s.spawner->OnActive);
    EXPECT_EQ(s.spawner->spawnList.size(), 1u) << "the wait counted from the start";
    s.rig.placePlayer({0.0f, 0.0f, 20.0f});
    s.rig.seconds(5.0f);
    EXPECT_FALSE(s.spawner->OnActive);
    EXPECT_EQ(s.spawner->spawnList.size(), 1u);

    SpawnRig alone;
    alone.spawner->PlayerEnter = false;
    alone.rig.seconds(3.1f);
    EXPECT_EQ(alone.spawner->spawnList.size(), 1u);
}

// Bad level data: the checker names file, object, component and field; in play the spawner logs
// each kind once and does what it can: nothing without templates or with an empty slot drawn,
// copies without waypoints from a template without Enemy, soldiers at its own height without
// ground, and no waking with a flat box.
TEST(EnemySpawner, BadDataIsNamedAndNeverCrashes) {
    struct Case {
        const char* what;
        void (*spoil)(SpawnRig&);
        const char* checker;
        const char* logged;
        std::size_t spawned;
    };
    const Case cases[] = {
        {"no templates", [](SpawnRig& s) { s.spawner->Objectman.clear(); }, "field Objectman: empty",
         "field Objectman: slot 0 is empty; the spawner stops", 0},
        {"empty slot", [](SpawnRig& s) { s.spawner->Objectman = {nullptr}; }, "field Objectman: entry 0 is not set",
         "slot 0 is empty", 0},
        {"no Enemy",
         [](SpawnRig& s) {
             engine::SceneObject& crate = s.rig.h.scene().createTemplate("Crate");
             s.spawner->Objectman = {&crate};
         },
         "field Objectman: entry 0 \"Crate\" has no Enemy", "\"Crate\" has no Enemy; its copies get no waypoints", 3},
        {"flat box",
         [](SpawnRig& s) {
             s.spawner->transform().setLocalScale({0.0f, 1.0f, 10.0f});
         },
         "field scale: x is 0", "is not above 0 along x and z", 0},
        {"negative depth",
         [](SpawnRig& s) {
             s.spawner->transform().setLocalScale({20.0f, 1.0f, -4.0f});
         },
         "field scale: z is -4", "is not above 0 along x and z", 3},
        {"no ground",
         [](SpawnRig& s) {
             s.spawner->transform().setPosition({500.0f, 4.0f, 0.0f});
         },
         "field position: no ground within 1000 m below (500, 4, 0)", "no ground within 1000 m below", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnRig s;
        s.spawner->TimeSpawn = 1.0f;
        c.spoil(s);
        // The player stands on the spawner so that only the bad data can keep it asleep.
        s.rig.placePlayer(s.spawner->transform().position());

        std::vector<std::string> problems;
        game::enemies::checkEnemyScene(s.rig.h.scene(), problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind(std::string("object Spawner: component EnemySpawner: ") + c.checker, 0), 0u)
            << problems[0];

        // Frame by frame, to see where the first copy stands when it is made.
        bool first = true;
        for (int frame = 0; frame < 175; ++frame) {
            s.rig.frames(1);
            if (s.spawner->spawnList.size() == 1 && std::exchange(first, false)) {
                const float expected = std::string(c.what) == "no ground" ? 4.0f : 0.0f;
                EXPECT_NEAR(s.spawner->spawnList[0]->transform().position().y, expected, 1e-4f);
            }
        }
        EXPECT_EQ(s.spawner->spawnList.size(), c.spawned);
        EXPECT_EQ(s.rig.h.log().count(c.logged), 1);
    }
}

} // namespace enemy_spawner_test
