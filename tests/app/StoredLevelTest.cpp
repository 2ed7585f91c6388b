#include "engine/core/Log.h"
#include "game/core/SceneNames.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace {

// The mission controller and the level labels both read the stored level: a bad one is still
// one line, and both play level 1.
TEST(StoredLevel, ALevelOutsideTheMissionsIsReportedOnceInTheMissionScene) {
    for (const int stored : {0, 99}) {
        SCOPED_TRACE(stored);
        test::MissionSession session;
        session.open(stored);
        ASSERT_TRUE(session.host);
        engine::log::Capture log;
        ASSERT_TRUE(session.rt().loadSceneNow(game::core::kMissionScene));
        session.seconds(0.1f);
        EXPECT_EQ(log.count(engine::cat("stored \"level\" is ", stored, ", outside 1..36; playing level 1")), 1);
        EXPECT_EQ(log.count(engine::log::Level::Error), 1);
    }
}

} // namespace
