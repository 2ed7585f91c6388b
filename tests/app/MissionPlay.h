#pragma once

#include "app/host/GameHost.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/GameScript.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/FPSController.h"
#include "tests/app/MissionHost.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace test {

/// The mission scene as this build generated it, played through the game's host, headless at 60
/// frames a second: the level's start, the player's view and fire control, and frames run until
/// something happens.
class MissionPlay : public ::testing::Test, public MissionSession {
protected:
    /// `before` may store options before the scene loads.
    void start(int level, const std::function<void(engine::Settings&)>& before = {}) {
        open(level);
        ASSERT_TRUE(host);
        if (before) before(*settings);
        ASSERT_TRUE(rt().loadSceneNow(game::core::kMissionScene));
        // The first rifle fires once a second, counted from the start.
        seconds(1.2f);
        controller = rt().scene().findComponent<game::mission::GameScript>();
        look = rt().scene().findComponent<game::weapon::FPSController>();
        controls = rt().scene().findComponent<game::weapon::CNcontrol>();
        action = rt().scene().findComponent<game::weapon::AS_ActionCamera>();
        ASSERT_TRUE(controller && look && controls && action);
    }

    engine::Camera& mainCamera() { return *find("Player/Gun/Main Camera")->getComponent<engine::Camera>(); }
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

    /// Makes a patrolling soldier stand where he is for the rest of the test (he still turns,
    /// engages and fires), so a shot aimed at him a moment earlier still meets him.
    static void holdStill(engine::SceneObject& soldier) {
        if (auto* enemy = soldier.getComponent<game::enemies::soldier::Enemy>()) {
            enemy->state = 1;
            enemy->timethink = 1 << 30;
            enemy->moveDirection = {};
        }
    }

    /// Turns the view onto `point` at once, as if the player had dragged it there and waited.
    void aimAt(engine::Vec3 point) {
        const engine::Vec3 d = point - mainCamera().transform().position();
        const float yaw = std::atan2(d.x, d.z) * engine::kRadToDeg;
        const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) * engine::kRadToDeg;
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

    game::mission::GameScript* controller = nullptr;
    game::weapon::FPSController* look = nullptr;
    game::weapon::CNcontrol* controls = nullptr;
    game::weapon::AS_ActionCamera* action = nullptr;
    bool tookOver = false;
    float slowest = 1.0f;
};

} // namespace test
