// The kill-camera option on a real shot in the generated mission scene: the bullet-time camera
// takes the view for every shot, only for the shot that can end the mission, or never; the shot
// itself kills the same way whatever the option.
#include "game/core/ComfortSettings.h"
#include "game/mission/GameScript.h"
#include "tests/app/MissionPlay.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using game::core::KillCamera;

struct KillCameraCase {
    const char* what;
    KillCamera mode;
    int enemiesLeft; // the squad's objective counter at the shot
    bool bulletTime;
    friend void PrintTo(const KillCameraCase& c, std::ostream* out) { *out << c.what; }
};

class KillCameraOption : public test::MissionPlay, public ::testing::WithParamInterface<KillCameraCase> {};

TEST_P(KillCameraOption, decidesWhetherBulletTimeFollowsTheShot) {
    const KillCameraCase& c = GetParam();
    start(3, [&](engine::Settings& s) {
        game::core::ComfortSettings comfort;
        comfort.killCamera = c.mode;
        game::core::storeComfort(s, comfort);
    });
    controller->killTotalEnemy = c.enemiesLeft;
    engine::SceneObject* target = visibleTarget("Soldier", "Head");
    ASSERT_NE(target, nullptr);
    holdStill(*target);
    aimAt(target->findChild("Head")->transform().position());
    fire();
    // The last kill ends the mission, whose freeze keeps the body in the scene.
    runUntil([&] { return controller->killTotalEnemy < c.enemiesLeft; }, 20.0f);
    EXPECT_EQ(controller->killTotalEnemy, c.enemiesLeft - 1) << "the shot killed";
    EXPECT_EQ(tookOver, c.bulletTime);
    if (!c.bulletTime) {
        EXPECT_FLOAT_EQ(slowest, 1.0f) << "the clock never slowed";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, KillCameraOption,
                         ::testing::Values(KillCameraCase{"on", KillCamera::On, 5, true},
                                           KillCameraCase{"off", KillCamera::Off, 5, false},
                                           KillCameraCase{"last kill, four to go", KillCamera::LastKill, 5, false},
                                           KillCameraCase{"last kill, the last one", KillCamera::LastKill, 1, true}),
                         [](const ::testing::TestParamInfo<KillCameraCase>& p) {
                             return std::string(p.param.mode == KillCamera::On    ? "On"
                                                : p.param.mode == KillCamera::Off ? "Off"
                                                : p.param.enemiesLeft == 1        ? "LastKillLastOne"
                                                                                  : "LastKillNotLast");
                         });

} // namespace
