// One shot in the generated mission scene, through the whole game: the fire control, the rifle, the
// bullet and its rays, the bullet-time camera, the hit zones, the soldier's death, the score keeper
// and the mission controller.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/GameScript.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The parameter becomes the bullet template's useGravity flag, so the same shot runs once with a
// falling bullet and once with a straight one.
class ShotRoadBothFlights : public test::MissionPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotRoadBothFlights, AHeadShotInASquadMissionKillsPaysAndCountsThenTheViewComesBack) {
    start(3);
    // The scene's bullet falls and homes on its predicted target; a bullet that flies straight
    // finds its target by looking ahead instead.
    engine::SceneObject* bulletTemplate = rt().scene().findComponent<game::weapon::Gun>()->Bullets.get();
    ASSERT_NE(bulletTemplate, nullptr);
    // The flag goes on the template, and before fire(), because the bullet in flight is not
    // reachable from here.
    bulletTemplate->getComponent<engine::Rigidbody>()->useGravity = GetParam();
    ASSERT_EQ(controller->killTotalEnemy, 5);
    engine::SceneObject* target = visibleTarget("Soldier", "Head");
    ASSERT_NE(target, nullptr) << "level 3 has a soldier in plain view";
    holdStill(*target);
    // The soldier is destroyed during the run, so the raw target pointer must not be used after
    // it. The Ref reads as null once the object is gone, which makes it usable as the end
    // condition.
    engine::Ref<engine::SceneObject> soldier = target;
    // Measured before the shot, while the soldier still exists, and from camera to the object's
    // origin rather than to the head. The tolerance of 3 below leaves room for that difference.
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

    // The camera and the clock are awaited together, since either alone could be back while the
    // other is still in bullet time.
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

// One row of the table: a level, the object to hit and the child to aim at. An empty part selects
// no child, and the aim point is then taken from the object's own position.
struct WinningShot {
    int level;
    const char* target;
    const char* part;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the row when a case
    // fails.
    friend void PrintTo(const WinningShot& shot, std::ostream* out) {
        *out << "level " << shot.level << ", " << shot.target << " " << shot.part;
    }
};

class OneShotWins : public test::MissionPlay, public ::testing::WithParamInterface<WinningShot> {};

TEST_P(OneShotWins, TheMissionIsComplete) {
    const WinningShot& shot = GetParam();
    start(shot.level);
    engine::SceneObject* target = visibleTarget(shot.target, shot.part);
    ASSERT_NE(target, nullptr) << "level " << shot.level << " shows its " << shot.target;
    holdStill(*target);
    const std::string part = shot.part;
    // Without a named part the shot goes 1.5 units above the object's origin.
    aimAt(part.empty() ? target->transform().position() + engine::Vec3{0, 1.5f, 0}
                       : target->findChild(part)->transform().position());
    fire();
    // Waits for the mission flag and not for a death, because the three levels are won by
    // different targets.
    runUntil([&] { return controller->isGameFinish; }, 20.0f);
    EXPECT_TRUE(controller->isGameFinish) << "objective counter " << controller->killTotalEnemy;
}

INSTANTIATE_TEST_SUITE_P(MissionKinds, OneShotWins,
                         ::testing::Values(WinningShot{1, "Soldier", "Body"},    // beyond 50 m
                                           WinningShot{2, "Adam(Clone)", "Head"}, // the leader
                                           WinningShot{4, "Tanker", ""}),         // the tanker
                         [](const ::testing::TestParamInfo<WinningShot>& shot) {
                             // Test names must be unique within the suite, so two rows with the
                             // same level would clash here.
                             return "Level" + std::to_string(shot.param.level);
                         });

} // namespace
