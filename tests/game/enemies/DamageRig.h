#pragma once

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SettingsKeys.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/mission/GameScript.h"
#include "game/mission/ScoreManager.h"
#include "tests/support/Headless.h"

#include <string>
#include <vector>

namespace damage_test {

using Soldier = game::enemies::soldier::DamageManager;

struct MissionOptions {
    /// The stored level the controller plays: 1 distance, 2 leader, 3 squad, 4 tanker.
    int level = 3;
    /// The objective counter once the mission is under way (the table's value is replaced).
    int objective = 5;
    bool controller = true;
    bool scoreKeeper = true;
};

/// A mission scene as a soldier's damage sees it: the object "Game" with a real mission
/// controller on the chosen level, a real score keeper storing into the temporary settings
/// store, three dead-body templates and two drop templates. Frames are 0.05 s, so one second is
/// twenty frames.
class MissionRig {
public:
    explicit MissionRig(MissionOptions options = {}) : h(frames20()) {
        game::enemies::registerComponents(engine::Registry::global());
        h.settings().setInt(game::core::kLevel, options.level);
        h.load([&](engine::Scene& s) {
            if (options.controller) {
                engine::SceneObject& levels = s.createObject("Levels");
                for (int i = 1; i <= options.level; ++i)
                    s.createObject("Level " + std::to_string(i), &levels).setActive(false);
                s.createObject("StartPoint", levels.child(options.level - 1));
                s.createObject("Game").addComponent<game::mission::GameScript>()->levelTransform = &levels.transform();
            }
            if (options.scoreKeeper) s.createObject("Score").addComponent<game::mission::ScoreManager>();
            for (const char* name : {"BodyA", "BodyB", "BodyC"}) bodies.emplace_back(&s.createTemplate(name));
            for (const char* name : {"Ammo", "Medkit"}) drops.emplace_back(&s.createTemplate(name));
        });
        h.frames(1);
        if (options.controller) {
            controller = h.scene().findByName("Game")->getComponent<game::mission::GameScript>();
            controller->killTotalEnemy = options.objective;
        }
    }

    /// A soldier as the spawner leaves it: difficulty-4 hit points and score, three death
    /// variants, no drops. It starts (and finds the controller) at the next frame.
    Soldier& soldier(const std::string& name = "Soldier", engine::Vec3 position = {}, int hp = 320, int score = 40) {
        engine::SceneObject& o = h.scene().createObject(name);
        o.transform().setPosition(position);
        auto* d = o.addComponent<Soldier>();
        d->hp = hp;
        d->Score = score;
        d->deadbody = bodies;
        return *d;
    }

    /// A soldier that has had its first update.
    Soldier& started(const std::string& name = "Soldier", int hp = 320, int score = 40) {
        Soldier& s = soldier(name, {}, hp, score);
        h.frames(1);
        return s;
    }

    int points() { return h.settings().getInt(game::core::kPoints, game::core::kPointsDefault); }
    float bestDistance() { return h.settings().getFloat(game::core::kBestDistance, game::core::kBestDistanceDefault); }
    void seconds(float s) { h.frames(static_cast<int>(s * 20.0f + 0.5f)); }

    test::Headless h;
    game::mission::GameScript* controller = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> bodies;
    std::vector<engine::Ref<engine::SceneObject>> drops;

private:
    static test::HeadlessOptions frames20() {
        test::HeadlessOptions o;
        o.frameTime = 0.05f;
        o.physicsStep = 0.05f;
        return o;
    }
};

} // namespace damage_test
