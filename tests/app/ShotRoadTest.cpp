// One shot in the generated mission scene, through the whole game: the fire control, the rifle, the
// bullet and its rays, the bullet-time camera, the hit zones, the soldier's death, the score keeper
// and the mission controller.
#include "app/host/GameHost.h"
#include "engine/core/Clock.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/mission/GameScript.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionHost.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using game::enemies::soldier::DamageManager;

class ShotRoad : public ::testing::Test {
protected:
    void start(int level) {
        app::registerAllComponents(engine::Registry::global());
        settings = engine::platform::SettingsStore::open(folder / "settings.db");
        settings->setInt(game::core::kLevel, level);
        host = test::missionHost(*settings);
        ASSERT_TRUE(host);
        ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
        // The first rifle fires once a second, counted from the start.
        seconds(1.2f);
        controller = rt().scene().findComponent<game::mission::GameScript>();
        look = rt().scene().findComponent<game::weapon::FPSController>();
        controls = rt().scene().findComponent<game::weapon::CNcontrol>();
        action = rt().scene().findComponent<game::weapon::AS_ActionCamera>();
        ASSERT_TRUE(controller && look && controls && action);
    }

    engine::Runtime& rt() { return host->runtime(); }
    void seconds(float s) { host->run(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::SceneObject* find(std::string_view path) { return rt().scene().findByName(path); }
    engine::Camera& mainCamera() { return *find("Player/Head/Main Camera")->getComponent<engine::Camera>(); }
    engine::Camera& actionCamera() { return *find(game::core::kActionCamera)->getComponent<engine::Camera>(); }

    /// The first object of the level's targets named `name` whose `part` the main camera sees
    /// with nothing in between.
    engine::SceneObject* visibleTarget(const std::string& name, const std::string& part) {
        const engine::Vec3 eye = mainCamera().transform().position();
        const auto* physics = rt().system<engine::PhysicsWorld>();
        for (engine::SceneObject* o : rt().scene().allObjects(false)) {
            if (o->name().rfind(name, 0) != 0 || !o->parent() || o->parent()->name() != "Targets") continue;
            engine::SceneObject* aim = part.empty() ? o : o->findChild(part);
            if (!aim) continue;
            const engine::Vec3 to = aim->transform().position() + engine::Vec3{0, part.empty() ? 1.5f : 0.0f, 0} - eye;
            const auto hit = physics->raycast(eye, to, to.length() + 1.0f, game::core::kBulletRayMask);
            if (hit && (&hit->collider->object() == aim || hit->collider->object().transform().isChildOf(o->transform())))
                return o;
        }
        return nullptr;
    }

    /// Turns the view onto `point` at once, as if the player had dragged it there and waited.
    void aimAt(engine::Vec3 point) {
        const engine::Vec3 d = point - mainCamera().transform().position();
        const float yaw = std::atan2(d.x, d.z) * 57.29578f;
        const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f;
        look->rotationX = look->rotationXtemp = yaw;
        look->rotationY = look->rotationYtemp = pitch;
        seconds(0.1f);
    }

    void fire() {
        controls->fire_Button(true);
        seconds(0.05f);
        controls->fire_Button(false);
        ASSERT_NE(find("Bullet(Clone)"), nullptr) << "the rifle fired";
    }

    /// Runs frames until `done` or `limit` seconds, noting whether bullet time took the view.
    template <class Done>
    void runUntil(Done done, float limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f) && !done(); ++frame) {
            rt().step();
            if (actionCamera().enabled() && !mainCamera().enabled()) tookOver = true;
            slowest = std::min(slowest, rt().clock().timeScale());
        }
    }

    test::TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    game::mission::GameScript* controller = nullptr;
    game::weapon::FPSController* look = nullptr;
    game::weapon::CNcontrol* controls = nullptr;
    game::weapon::AS_ActionCamera* action = nullptr;
    bool tookOver = false;
    float slowest = 1.0f;
};

class ShotRoadBothFlights : public ShotRoad, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotRoadBothFlights, AHeadShotInASquadMissionKillsPaysAndCountsThenTheViewComesBack) {
    start(3);
    // The scene's bullet falls and homes on its predicted target; a bullet that flies straight
    // finds its target by looking ahead instead.
    engine::SceneObject* bulletTemplate = rt().scene().findComponent<game::weapon::Gun>()->Bullets.get();
    ASSERT_NE(bulletTemplate, nullptr);
    bulletTemplate->getComponent<engine::Rigidbody>()->useGravity = GetParam();
    ASSERT_EQ(controller->killTotalEnemy, 5);
    engine::SceneObject* target = visibleTarget("Soldier", "Head");
    ASSERT_NE(target, nullptr) << "level 3 has a soldier in plain view";
    engine::Ref<engine::SceneObject> soldier = target;
    const float distance = (target->transform().position() - mainCamera().transform().position()).length();

    aimAt(target->findChild("Head")->transform().position());
    fire();
    runUntil([&] { return !soldier.get(); }, 20.0f);

    EXPECT_EQ(soldier.get(), nullptr) << "the soldier died and was removed";
    EXPECT_EQ(controller->killTotalEnemy, 4);
    EXPECT_GT(settings->getInt(game::core::kPoints, 0), 0) << "the kill was paid";
    EXPECT_NEAR(settings->getFloat(game::core::kBestDistance, 0.0f), distance, 3.0f)
        << "the best distance is the shot's";
    EXPECT_TRUE(tookOver) << "bullet time took the view";
    EXPECT_LT(slowest, 0.5f) << "and slowed the clock";

    runUntil([&] { return mainCamera().enabled() && rt().clock().timeScale() > 0.99f; }, 10.0f);
    EXPECT_TRUE(mainCamera().enabled()) << "the normal view came back";
    EXPECT_FALSE(actionCamera().enabled());
    EXPECT_NEAR(rt().clock().timeScale(), 1.0f, 0.01f);
    EXPECT_NEAR(rt().clock().physicsStep(), 0.02f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Flights, ShotRoadBothFlights, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& falls) {
                             return falls.param ? std::string("Falling") : std::string("Straight");
                         });

struct WinningShot {
    int level;
    const char* target;
    const char* part;
    friend void PrintTo(const WinningShot& shot, std::ostream* out) {
        *out << "level " << shot.level << ", " << shot.target << " " << shot.part;
    }
};

class OneShotWins : public ShotRoad, public ::testing::WithParamInterface<WinningShot> {};

TEST_P(OneShotWins, TheMissionIsComplete) {
    const WinningShot& shot = GetParam();
    start(shot.level);
    engine::SceneObject* target = visibleTarget(shot.target, shot.part);
    ASSERT_NE(target, nullptr) << "level " << shot.level << " shows its " << shot.target;
    const std::string part = shot.part;
    aimAt(part.empty() ? target->transform().position() + engine::Vec3{0, 1.5f, 0}
                       : target->findChild(part)->transform().position());
    fire();
    runUntil([&] { return controller->isGameFinish; }, 20.0f);
    EXPECT_TRUE(controller->isGameFinish) << "objective counter " << controller->killTotalEnemy;
}

INSTANTIATE_TEST_SUITE_P(MissionKinds, OneShotWins,
                         ::testing::Values(WinningShot{1, "Soldier", "Body"},    // beyond 50 m
                                           WinningShot{2, "Adam(Clone)", "Head"}, // the leader
                                           WinningShot{4, "Tanker", ""}),         // the tanker
                         [](const ::testing::TestParamInfo<WinningShot>& shot) {
                             return "Level" + std::to_string(shot.param.level);
                         });

} // namespace
