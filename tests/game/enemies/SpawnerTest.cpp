#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/EnemySceneRules.h"
#include "game/enemies/props/Spawner.h"
#include "game/enemies/soldier/Spawner.h"
#include "tests/game/enemies/RigObjects.h"
#include "tests/support/Headless.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A physics world and, when asked, a terrain whose surface is at y = 3 over x, z in 0..200;
/// frames of 0.02 s. Each spawner's marker carries a renderer.
class SpawnerRig {
public:
    explicit SpawnerRig(bool terrain) {
        game::enemies::registerComponents(engine::Registry::global());
        h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        h.load([&](engine::Scene& s) {
            if (!terrain) return;
            auto* t = s.createObject("Terrain").addComponent<engine::TerrainCollider>();
            t->heights = {1, 1, 1, 1};
            t->size = {200.0f, 3.0f, 200.0f};
        });
    }

    engine::SceneObject& marker(engine::Vec3 at) {
        engine::SceneObject& o = test::objectAt(h.scene(), "Marker", at);
        o.addComponent<engine::MeshRenderer>();
        return o;
    }

    std::vector<engine::SceneObject*> named(const std::string& name) { return test::liveObjectsNamed(h.scene(), name); }

    test::Headless h;
};

// Drops a copy every timeSpawn seconds 1 m above the terrain at whole metres of its square,
// while fewer than enemyCount objects bear the template's tag; a free place is filled again.
TEST(TerrainSpawner, DropsCopiesOntoTheTerrainWhileTheTagIsShort) {
    SpawnerRig rig(true);
    engine::SceneObject& goat = rig.h.scene().createTemplate("Goat");
    goat.setTag("Animal");
    engine::SceneObject& marker = rig.marker({100, 40, 100});
    auto* spawner = marker.addComponent<game::enemies::soldier::Spawner>();
    spawner->Objectman = &goat;
    spawner->timeSpawn = 0.5f;
    spawner->enemyCount = 4;
    spawner->radiun = 6;
    rig.h.frames(1);
    EXPECT_FALSE(marker.getComponent<engine::MeshRenderer>()->enabled()) << "the marker is hidden in play";
    rig.h.frames(24);
    EXPECT_TRUE(rig.named("Goat(Clone)").empty());
    rig.h.frames(2);
    ASSERT_EQ(rig.named("Goat(Clone)").size(), 1u);
    rig.h.frames(200);
    const auto goats = rig.named("Goat(Clone)");
    ASSERT_EQ(goats.size(), 4u);
    for (engine::SceneObject* g : goats) {
        const engine::Vec3 p = g->transform().position();
        EXPECT_NEAR(p.y, 4.0f, 1e-3f);
        EXPECT_FLOAT_EQ(p.x - 100.0f, std::round(p.x - 100.0f));
        EXPECT_GE(p.x, 94.0f);
        EXPECT_LE(p.x, 105.0f);
        EXPECT_GE(p.z, 94.0f);
        EXPECT_LE(p.z, 105.0f);
    }
    rig.h.scene().destroy(*goats[0]);
    rig.h.frames(2);
    EXPECT_EQ(rig.named("Goat(Clone)").size(), 4u) << "refilled at once: the last spawn is long past";
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
}

// Without a terrain: "No Terrain", logged once, and the copies stand at height 1.
TEST(TerrainSpawner, WithoutTerrainSaysSoOnceAndUsesHeightZero) {
    SpawnerRig rig(false);
    engine::SceneObject& goat = rig.h.scene().createTemplate("Goat");
    goat.setTag("Animal");
    auto* spawner = rig.marker({0, 40, 0}).addComponent<game::enemies::soldier::Spawner>();
    spawner->Objectman = &goat;
    spawner->timeSpawn = 0.1f;
    spawner->enemyCount = 3;
    rig.h.frames(40);
    const auto goats = rig.named("Goat(Clone)");
    ASSERT_EQ(goats.size(), 3u);
    for (engine::SceneObject* g : goats) EXPECT_FLOAT_EQ(g->transform().position().y, 1.0f);
    EXPECT_EQ(rig.h.log().count("object Marker: component soldier.Spawner: No Terrain"), 1);
}

// Every 10 frames with timeSpawnMax 0 until enemyCount objects are tagged "Enemy", 20 m up at a
// whole size from 5 to 19; the frame count goes on while full, so a free place is filled at once.
TEST(ScaledSpawner, SpawnsEveryTenFramesUpToTheEnemyCount) {
    SpawnerRig rig(false);
    engine::SceneObject& rock = rig.h.scene().createTemplate("Boulder");
    rock.setTag("Enemy");
    engine::SceneObject& marker = rig.marker({0, 1, 0});
    auto* spawner = marker.addComponent<game::enemies::props::Spawner>();
    spawner->Objectman = &rock.transform();
    spawner->enemyCount = 30;
    spawner->radiun = 3;
    rig.h.frames(9);
    EXPECT_FALSE(marker.getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(rig.named("Boulder(Clone)").empty());
    rig.h.frames(1);
    EXPECT_EQ(rig.named("Boulder(Clone)").size(), 1u);
    rig.h.frames(10);
    EXPECT_EQ(rig.named("Boulder(Clone)").size(), 2u);
    rig.h.frames(400);
    const auto rocks = rig.named("Boulder(Clone)");
    ASSERT_EQ(rocks.size(), 30u);
    std::vector<float> sizes;
    for (engine::SceneObject* r : rocks) {
        const engine::Vec3 p = r->transform().position();
        EXPECT_FLOAT_EQ(p.y, 21.0f);
        EXPECT_GE(p.x, -3.0f);
        EXPECT_LE(p.x, 2.0f);
        const float s = r->transform().localScale().x;
        EXPECT_FLOAT_EQ(s, std::round(s));
        EXPECT_GE(s, 5.0f);
        EXPECT_LE(s, 19.0f);
        sizes.push_back(s);
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_GT(std::unique(sizes.begin(), sizes.end()) - sizes.begin(), 8) << "sizes drawn, not fixed";
    EXPECT_GT(spawner->timeSpawn, 100) << "counting on while full";
    rig.h.scene().destroy(*rocks[0]);
    rig.h.frames(2);
    EXPECT_EQ(rig.named("Boulder(Clone)").size(), 30u);
    EXPECT_EQ(spawner->timeSpawn, 0) << "refilled in the first frame with a free place";
}

// Neither spawner has anything to copy without its template: the checker names it, and in play
// it says so once and spawns nothing.
TEST(Spawners, WithoutATemplateAreNamedAndIdle) {
    SpawnerRig rig(true);
    rig.marker({0, 5, 0}).addComponent<game::enemies::soldier::Spawner>()->enemyCount = 3;
    rig.marker({5, 5, 0}).addComponent<game::enemies::props::Spawner>()->enemyCount = 3;
    std::vector<std::string> problems;
    game::enemies::checkEnemyScene(rig.h.scene(), problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "object Marker: component soldier.Spawner: field Objectman: not set; nothing to spawn");
    EXPECT_EQ(problems[1], "object Marker: component props.Spawner: field Objectman: not set; nothing to spawn");
    const std::size_t objects = rig.h.scene().objectCount();
    rig.h.frames(400);
    EXPECT_EQ(rig.h.scene().objectCount(), objects);
    EXPECT_EQ(rig.h.log().count("field Objectman: not set; nothing to spawn"), 2);
}

} // namespace
