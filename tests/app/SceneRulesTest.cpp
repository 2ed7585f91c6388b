/*
 * Builds a small mission scene that meets the scene rules, damages it in one place and checks that
 * app::checkSceneRules reports that damage in the expected words. Every case goes through
 * problemsOf, which makes a fresh scene, applies the case's change and returns the problems as
 * strings; mentions then looks for a fragment among them. The undamaged scene is checked first and
 * must give no problem at all. Many cases find their target by name, child index or creation
 * order, so the order in which the scene is built matters.
 */
#include "app/host/GameHost.h"
#include "app/host/SceneRules.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/MissionKind.h"
#include "game/enemies/soldier/AdamGunPosition.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemyAI.h"
#include "game/mission/GameScript.h"
#include "game/mission/gameDesc.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/Gun.h"
#include "game/weapon/Hit_Normal.h"
#include "game/weapon/SoldierHitZone.h"
#include "tests/support/Headless.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using engine::Scene;
using engine::SceneObject;

/// A mission scene that satisfies every rule; `spoil` then breaks one thing.
std::vector<std::string> problemsOf(const std::function<void(Scene&)>& spoil) {
    // Problems name components as scene files do, by their registered names.
    app::registerAllComponents(engine::Registry::global());
    // A new runtime for each call keeps one case's damage out of the next.
    test::Headless h;
    h.load([&](Scene& s) {
        // A whole soldier: controller, damage with three dead bodies, pose clips, ejection point,
        // head zone and alert sensor; placed ones patrol a waypoint, templates get theirs from a
        // spawner.
        SceneObject& body = s.createTemplate("DeadBody");
        // One waypoint serves all the placed soldiers; the rule broken below is only about an
        // empty list.
        SceneObject& waypoint = s.createObject("Waypoint");
        // Expects a bare object, placed or template, and adds everything a soldier needs. The
        // position is set on the soldier's own transform, after the caller has chosen its parent.
        auto addSoldier = [&](SceneObject& soldier, engine::Vec3 at) {
            soldier.transform().setPosition(at);
            // Parts are made the same way as their owner, so a template soldier gets template
            // children and a placed one gets placed children.
            auto part = [&](const char* name) -> SceneObject& {
                return soldier.isTemplate() ? s.createTemplate(name, &soldier) : s.createObject(name, &soldier);
            };
            soldier.addComponent<engine::CharacterController>();
            auto* damage = soldier.addComponent<game::enemies::soldier::DamageManager>();
            // The same body fills all three entries. The dead-body case removes one and expects "2
            // entries" in the report.
            damage->deadbody.assign(3, engine::Ref<SceneObject>(&body));
            auto* poses = soldier.addComponent<engine::AnimationPlayer>();
            // The order counts: the missing-clip case erases index 2, which is FireGun.
            for (const char* name : {"Run", "Idle", "FireGun", "AimStraight", "GunOn", "GunOff"}) {
                engine::AnimationClip clip;
                clip.name = name;
                poses->addClip(clip);
            }
            auto* enemy = soldier.addComponent<game::enemies::soldier::Enemy>();
            enemy->ShellSpawn = &part("ShellSpawn").transform();
            if (!soldier.isTemplate()) enemy->targetPositionList.emplace_back(&waypoint.transform());
            // The head refers back to the soldier that carries the DamageManager; the scarecrow
            // case shows the report when that component is absent.
            part("Head").addComponent<game::weapon::Hit_Head>()->RootObject = &soldier;
            part("AlertSensor").addComponent<game::enemies::soldier::EnemyAI>()->player = &soldier;
        };
        SceneObject& wreck = s.createTemplate("TankerWreck");

        // Every level holds what its mission kind needs to be won.
        SceneObject& levels = s.createObject("Levels");
        // Levels count from 1 but children from 0, so the cases use child(4) for level 5, and
        // detaching child(35), level 36, leaves 35 roots.
        for (int level = 1; level <= 36; ++level) {
            SceneObject& root = s.createObject("Level", &levels);
            root.setActive(false);
            // Must stay the first child of its root, since the missing-start case renames
            // child(0).
            s.createObject("StartPoint", &root);
            // The number's meaning depends on the mission kind: below it serves as a distance for
            // Distance and as a head count for Squad.
            const int objective = game::mission::gameDesc::objectiveFor(level);
            switch (game::core::missionKind(level)) {
                case game::core::MissionKind::Distance:
                    // Stands 10 units beyond the objective along z, so an objective of 100 would
                    // put the soldier at 110.
                    addSoldier(s.createObject("Soldier", &root), {0, 0, static_cast<float>(objective) + 10.0f});
                    break;
                case game::core::MissionKind::Leader:
                    // A leader level gets the leader under this exact name and an ordinary soldier
                    // beside him.
                    addSoldier(s.createObject("Adam(Clone)", &root), {0, 0, 60});
                    addSoldier(s.createObject("Soldier", &root), {5, 0, 60});
                    break;
                case game::core::MissionKind::Squad:
                    // Creates exactly as many soldiers as the objective asks for, 3 units apart:
                    // an objective of 4 gives x = 0, 3, 6 and 9.
                    for (int i = 0; i < objective; ++i)
                        addSoldier(s.createObject("Soldier", &root), {static_cast<float>(i) * 3.0f, 0, 50});
                    break;
                case game::core::MissionKind::Tanker:
                    // The tanker needs no soldier, but its hit component does get a wreck to refer
                    // to.
                    s.createObject("Tanker", &root).addComponent<game::weapon::Hit_Normal>()->bombAfter = &wreck;
                    break;
            }
        }
        // The children are found by position: Text, Frame, then Leader, which the rules want
        // third. Keep this order when adding to the button.
        SceneObject& button = s.createObject("MissionButton");
        s.createObject("Text", &button).addComponent<engine::ui::Label>();
        s.createObject("Frame", &button);
        s.createObject("Leader", &button);
        s.createObject("Player").setTag("Player");
        SceneObject& canvas = s.createObject("Canvas");
        // Four panels are enough for the HUD rule; the short-HUD case detaches one and expects "3
        // children".
        for (int i = 0; i < 4; ++i) s.createObject("Panel", &canvas);
        SceneObject& game = s.createObject("Game");
        auto* gs = game.addComponent<game::mission::GameScript>();
        gs->levelTransform = &levels.transform();
        gs->missionButton = &button;
        // The object's name matters as well as its component: the alert sensors' rule looks for
        // "M24_Gun", and one case renames it to break that.
        auto* rifle = s.createObject("M24_Gun").addComponent<game::weapon::Gun>();
        rifle->canvas = &canvas.transform();
        SceneObject& bullet = s.createTemplate("Bullet");
        bullet.addComponent<game::weapon::AS_Bullet>();
        rifle->Bullets = &bullet;
        // This soldier stands outside the level roots, and the cases that spoil a placed soldier
        // expect reports starting with "object Soldier:", without a parent path. Their lookups
        // must therefore reach this one and not a level's soldier.
        addSoldier(s.createObject("Soldier"), {});
        // Keep this the last template made without a parent, because the dead-body case reaches it
        // through templates().back().
        addSoldier(s.createTemplate("SoldierTemplate"), {});
        // Runs once everything exists, so a case can find any object, and before the rules are
        // checked.
        spoil(s);
    });
    // The problems are returned as strings, so they remain usable after the runtime and its scene
    // are gone.
    return app::checkSceneRules(h.scene());
}

// One problem containing the fragment is enough. Further problems caused by the same damage do not
// fail a case, and an empty list gives false.
bool mentions(const std::vector<std::string>& problems, std::string_view fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

TEST(SceneRules, EachMissingPieceIsNamed) {
    // The undamaged scene has to be free of problems, or a case could match a report that its own
    // change did not cause. Each problem found is added as a separate failure.
    for (const std::string& problem : problemsOf([](Scene&) {})) ADD_FAILURE() << "a whole scene: " << problem;
    const struct {
        const char* what;
        std::function<void(Scene&)> spoil;
        const char* problem;
    } cases[] = {
        {"a level without its start",
         [](Scene& s) { s.findByName("Levels")->transform().child(4)->child(0)->object().setName("Start"); },
         "level root of level 5 has no child named \"StartPoint\""},
        {"too few levels", [](Scene& s) { s.findByName("Levels")->transform().child(35)->setParent(nullptr); },
         "field levelTransform: 35 level roots, the game needs 36"},
        {"no player", [](Scene& s) { s.findByName("Player")->setTag("Untagged"); }, "no object is tagged \"Player\""},
        {"no leader picture",
         [](Scene& s) { s.findByName("MissionButton")->findChild("Leader")->transform().setParent(nullptr); },
         "the leader picture must be its third child"},
        {"a short HUD", [](Scene& s) { s.findByName("Canvas")->findChild("Panel")->transform().setParent(nullptr); },
         "component Gun: field canvas: 3 children"},
        {"a game object without its controller",
         [](Scene& s) { s.destroyNow(*s.findByName("Game")->getComponent<game::mission::GameScript>()); },
         "object Game: component GameScript: missing; the mission would never start or end"},
        {"no controller for the rifle", [](Scene& s) { s.findByName("Game")->setName("Other"); },
         "no object \"Game\" with a mission controller"},
        {"no bullet", [](Scene& s) { s.findComponent<game::weapon::Gun>()->Bullets = nullptr; },
         "field Bullets: not set"},
        {"a bullet that is no bullet",
         [](Scene& s) { s.findComponent<game::weapon::Gun>()->Bullets = &s.createTemplate("Pebble"); },
         "field Bullets: \"Pebble\" has no AS_Bullet"},
        {"a head without its soldier",
         [](Scene& s) { s.createObject("Head", &s.createObject("Scarecrow")).addComponent<game::weapon::Hit_Head>(); },
         "object Scarecrow/Head: component Hit_Head: field RootObject: \"Scarecrow\" has no soldier.DamageManager"},
        {"a short dead-body list on a template",
         [](Scene& s) {
             s.templates().back()->getComponent<game::enemies::soldier::DamageManager>()->deadbody.pop_back();
         },
         "object SoldierTemplate: component soldier.DamageManager: field deadbody: 2 entries"},
        {"a placed soldier without waypoints",
         [](Scene& s) { s.findComponent<game::enemies::soldier::Enemy>()->targetPositionList.clear(); },
         "object Soldier: component Enemy: field targetPositionList: empty"},
        {"a soldier without its controller",
         [](Scene& s) { s.destroyNow(*s.findByName("Soldier")->getComponent<engine::CharacterController>()); },
         "object Soldier: component Enemy: the soldier's object has no CharacterController"},
        {"a pose clip missing",
         [](Scene& s) {
             // Taken by reference so that the erase changes the player's own clips and not a copy.
             auto& clips = s.findByName("Soldier")->getComponent<engine::AnimationPlayer>()->clips;
             clips.erase(clips.begin() + 2);
         },
         "has no clip \"FireGun\""},
        {"a sensor watching no soldier",
         [](Scene& s) { s.findComponent<game::enemies::soldier::EnemyAI>()->player = s.findByName("Waypoint"); },
         "object Soldier/AlertSensor: component EnemyAI: field player: \"Waypoint\" has no Enemy to alert"},
        {"a sensor without the rifle", [](Scene& s) { s.findByName("M24_Gun")->setName("Rifle"); },
         "component EnemyAI: field cross: no object \"M24_Gun\""},
        {"a leader rifle without its models",
         [](Scene& s) { s.findByName("Soldier")->addComponent<game::enemies::soldier::AdamGunPosition>(); },
         "object Soldier: component AdamGunPosition: field adamSniper: not set"},
    };
    // EXPECT lets the remaining cases run after a failure, and the printed description tells which
    // one failed.
    for (const auto& c : cases) EXPECT_TRUE(mentions(problemsOf(c.spoil), c.problem)) << c.what;
}

} // namespace
