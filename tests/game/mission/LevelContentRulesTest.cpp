// The scene checker refuses a level that cannot be won with what its root holds.
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/mission/LevelContentRules.h"
#include "game/mission/MissionSceneRules.h"
#include "tests/game/mission/MissionSceneFixture.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace level_content_rules_test {

// Stand-ins for the soldier and the explosive prop, which live in modules built on this one:
// the rules know them only by their registered names and the wreck field's name.
class StandInSoldier : public engine::Component {};

class StandInExplosive : public engine::Component {
public:
    // The string is the name by which the rules find the wreck, so it has to match the name they
    // look up, whatever the C++ member is called.
    static void describe(engine::TypeBuilder<StandInExplosive>& type) {
        type.field("bombAfter", &StandInExplosive::bombAfter);
    }
    // Left unset, this stands for a tanker without a wreck.
    engine::Ref<engine::SceneObject> bombAfter;
};

class StandInSpawner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StandInSpawner>& type) {
        type.field("Objectman", &StandInSpawner::Objectman).field("finishObj", &StandInSpawner::finishObj);
    }
    // The templates a spawn point may copy; a slot can be present and yet hold an unset reference,
    // which is a case of its own below.
    std::vector<engine::Ref<engine::SceneObject>> Objectman;
    // The number of soldiers the point sends; problemsOf overwrites the default with the row's
    // total.
    int finishObj = 10;
};

// Has to run before the rules look at a scene. The registry is global and problemsOf calls this
// for each row, so the same names are added repeatedly in one run.
void registerStandIns() {
    engine::Registry::global().add<StandInSoldier>("Enemy");
    engine::Registry::global().add<StandInExplosive>("Hit_Normal");
    engine::Registry::global().add<StandInSpawner>("EnemySpawner");
}

/// A spawn point in the level: how many soldiers it sends and what its template slots hold.
struct SpawnPoint {
    int total;
    // The default lets a row write {{8}} for a point that sends eight soldiers from one good
    // template. SoldierAndEmpty adds an unset slot beside the good one, NotASoldier holds a crate,
    // and None leaves the list empty.
    enum class Slots { Soldier, SoldierAndEmpty, NotASoldier, None } slots = Slots::Soldier;
};

struct Soldier {
    std::string name;
    /// Metres from the start, straight ahead.
    float distance;
};

struct LevelCase {
    const char* what;
    int level;
    std::vector<Soldier> soldiers;
    // The first count is of tankers with a wreck, the second of tankers without one; they add up
    // and do not overlap.
    int tankers = 0, tankersWithoutWreck = 0;
    // The complete messages expected, in order; an empty list means that the level can be won.
    std::vector<std::string> problems;
    std::vector<SpawnPoint> spawners = {};
};

/// Level root number `c.level` under "Levels", its start off the origin and its targets in a
/// moved group, nested one level deeper, so only world positions give the right distances.
std::vector<std::string> problemsOf(const LevelCase& c) {
    registerStandIns();
    test::Headless h;
    std::vector<std::string> problems;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& levels = s.createObject("Levels");
        // Levels below 10 get a leading zero, such as Level03. The messages quote this name, while
        // the level number goes to the check separately.
        engine::SceneObject& root = s.createObject(c.level < 10 ? "Level0" + std::to_string(c.level)
                                                                : "Level" + std::to_string(c.level),
                                                   &levels);
        // The check has to count what an inactive root holds, since the root is switched off
        // before anything is placed in it.
        root.setActive(false);
        s.createObject("StartPoint", &root).transform().setPosition({5, 0.05f, -50});
        engine::SceneObject& targets = s.createObject("Targets", &root);
        // The group stands 10 m ahead of the start, at z = -40 against -50, and soldiers are
        // placed relative to it.
        targets.transform().setPosition({5, 0, -40});
        engine::SceneObject& squad = s.createObject("Squad", &targets);
        engine::SceneObject& wreck = s.createObject("Wreck");
        for (const Soldier& soldier : c.soldiers) {
            engine::SceneObject& o = s.createObject(soldier.name, &squad);
            // The group's 10 m lead is taken off: a distance of 49.5 becomes local z 39.5 and
            // world z -0.5, which is 49.5 m from the start at z = -50.
            o.transform().setLocalPosition({0, 0, soldier.distance - 10.0f});
            o.addComponent<StandInSoldier>();
        }
        // Templates are created outside the level root, so they add no placed soldier to the
        // count; they matter only through a spawner's slots.
        engine::SceneObject& soldierTemplate = s.createTemplate("Soldier4");
        soldierTemplate.addComponent<StandInSoldier>();
        engine::SceneObject& crateTemplate = s.createTemplate("Crate");
        for (const SpawnPoint& point : c.spawners) {
            auto* spawner = s.createObject("Wave", &targets).addComponent<StandInSpawner>();
            spawner->finishObj = point.total;
            using Slots = SpawnPoint::Slots;
            if (point.slots == Slots::Soldier || point.slots == Slots::SoldierAndEmpty)
                spawner->Objectman.emplace_back(&soldierTemplate);
            // Adds an unset reference, so a draw from this list could come up empty.
            if (point.slots == Slots::SoldierAndEmpty) spawner->Objectman.emplace_back();
            if (point.slots == Slots::NotASoldier) spawner->Objectman.emplace_back(&crateTemplate);
        }
        for (int i = 0; i < c.tankers + c.tankersWithoutWreck; ++i) {
            auto* tanker = s.createObject("Tanker", &targets).addComponent<StandInExplosive>();
            // The first c.tankers objects get the shared wreck and the rest keep an unset
            // reference; with counts 1 and 1, the tanker at i = 0 has a wreck and the one at i = 1
            // has none.
            if (i < c.tankers) tanker->bombAfter = &wreck;
        }
        // Called while the scene is still being built, so the verdict rests on the placed objects
        // and their fields alone, before any frame has run.
        game::mission::checkLevelRoot(root, c.level, problems);
    });
    return problems;
}

TEST(LevelContentRules, EachKindOfMissionNeedsWhatWinsIt) {
    // The level number selects the kind of mission and its target. Spawned soldiers add to placed
    // ones: level 35 needs 45 and gets 20 + 25, level 7 needs 10 and gets 2 + 8, while 1 + 8 falls
    // one short. Distances must be strictly greater, so 85 m fails where 85 is asked and 50.5 m
    // passes where 50 is. A leader is matched by his full name, so "Adam" is not counted as
    // "Adam(Clone)".
    const LevelCase cases[] = {
        {"a squad one soldier short", 3, {{"S", 40}, {"S", 41}, {"S", 42}, {"S", 43}}, 0, 0,
         {"object Levels/Level03: level 3 (squad mission): 4 soldiers; the objective asks to kill 5"}},
        {"a full squad", 3, {{"S", 40}, {"S", 41}, {"S", 42}, {"S", 43}, {"S", 44}}, 0, 0, {}},
        {"the last squad counts the last column", 35,
         std::vector<Soldier>(44, Soldier{"S", 40}), 0, 0,
         {"object Levels/Level35: level 35 (squad mission): 44 soldiers; the objective asks to kill 45"}},
        {"two leaders", 2, {{"Adam(Clone)", 60}, {"Adam(Clone)", 70}, {"Guard", 40}}, 0, 0,
         {"object Levels/Level02: level 2 (leader mission): 2 soldiers named \"Adam(Clone)\"; a leader mission has "
          "exactly one leader"}},
        {"no leader, only his template's name", 2, {{"Adam", 60}, {"Guard", 40}}, 0, 0,
         {"object Levels/Level02: level 2 (leader mission): 0 soldiers named \"Adam(Clone)\"; a leader mission has "
          "exactly one leader"}},
        {"a leader alone", 6, {{"Adam(Clone)", 60}}, 0, 0,
         {"object Levels/Level06: level 6 (leader mission): no guard besides the leader"}},
        {"a guarded leader", 34, {{"Adam(Clone)", 60}, {"Guard", 40}}, 0, 0, {}},
        {"a tanker with no wreck", 4, {{"Guard", 40}}, 0, 1,
         {"object Levels/Level04: level 4 (tanker mission): 0 explosive tankers (a Hit_Normal whose wreck bombAfter is "
          "set), 1 without a wreck; the objective asks to destroy 1"}},
        {"no tanker at all, though soldier kills count too", 36, {{"Guard", 40}}, 0, 0,
         {"object Levels/Level36: level 36 (tanker mission): 0 explosive tankers (a Hit_Normal whose wreck bombAfter "
          "is set), 0 without a wreck; the objective asks to destroy 1"}},
        {"a tanker that blows up", 36, {}, 1, 1, {}},
        {"every target too near", 1, {{"S", 30}, {"S", 49.5f}}, 0, 0,
         {"object Levels/Level01: level 1 (distance mission): the farthest of 2 soldiers stands 49.5 m from the start; "
          "only a hit beyond 50 m counts"}},
        {"a target at exactly the distance is not beyond it", 33, {{"S", 85}}, 0, 0,
         {"object Levels/Level33: level 33 (distance mission): the farthest of 1 soldiers stands 85 m from the start; "
          "only a hit beyond 85 m counts"}},
        {"nobody to shoot", 5, {}, 0, 0,
         {"object Levels/Level05: level 5 (distance mission): no soldier to shoot; the mission asks for a hit beyond 55 m"}},
        {"one target far enough", 1, {{"S", 30}, {"S", 50.5f}}, 0, 0, {}},
        // Squads that arrive from spawn points count what the spawn points will send.
        {"a squad all from spawn points", 35, {}, 0, 0, {}, {{20}, {25}}},
        {"placed soldiers and a spawn point", 7, {{"S", 40}, {"S", 41}}, 0, 0, {}, {{8}}},
        {"spawn points one soldier short", 7, {{"S", 40}}, 0, 0,
         {"object Levels/Level07: level 7 (squad mission): 1 soldiers and 8 more from spawn points; the objective asks to "
          "kill 10"},
         {{8}}},
        {"a spawn point that may draw an empty slot, or copies no soldier, sends nobody", 3, {{"S", 40}}, 0, 0,
         {"object Levels/Level03: level 3 (squad mission): 1 soldiers; the objective asks to kill 5"},
         {{10, SpawnPoint::Slots::SoldierAndEmpty}, {10, SpawnPoint::Slots::NotASoldier}, {10, SpawnPoint::Slots::None}}},
    };
    // Whole lists are compared, so an extra message, a missing one or a changed order fails the
    // row as much as different wording does.
    for (const LevelCase& c : cases) EXPECT_EQ(problemsOf(c), c.problems) << c.what;
}

TEST(LevelContentRules, TheMissionSceneCheckNamesEveryEmptyLevel) {
    // Level roots holding only their start: every level but the distance missions' lacks its
    // targets, and those lack a soldier beyond the distance.
    registerStandIns();
    test::MissionScene mission(36);
    // Without a started mission scene there is nothing to check, so the test ends here on failure.
    ASSERT_TRUE(mission.start());
    std::vector<std::string> problems;
    game::mission::checkMissionScene(mission.h.scene(), problems);
    int levelProblems = 0;
    // Only messages that begin with a level root's path and carry a mission kind in brackets are
    // counted, which keeps other complaints about the scene out of the sum. Each comparison adds 0
    // or 1. With 36 levels, 9 of them leader missions, the sum is 18 + 27 = 45.
    for (const std::string& p : problems) levelProblems += p.find("object Levels/Level") == 0 && p.find("): ") != std::string::npos;
    // Leader missions fail two ways (no leader, no guard), the others one.
    EXPECT_EQ(levelProblems, 9 * 2 + 27);
    // The roots of this scene are named without the leading zero, and the message repeats the
    // root's own name: Level7 here, Level07 in the table above.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "object Levels/Level7: level 7 (squad mission): 0 soldiers; the objective asks to kill 10"),
              problems.end());
}

} // namespace level_content_rules_test
