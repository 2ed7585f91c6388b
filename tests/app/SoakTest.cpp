// One process plays every mission ten times in a row with the bot, going on as a player does
// from the end panel: the next mission after a win, the same one again after a loss, and level
// 1 again after the last. No crash, no sanitizer report, and the resident memory after the
// first round (the warm-up) stays within 5 MB. Long: run with `scripts/test -L soak`.
#include "app/bot/Autoplay.h"
#include "app/host/GameHost.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "tests/app/MissionHost.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

game::mission::GameScript* controller(engine::Runtime& rt) {
    return rt.scene().findComponent<game::mission::GameScript>();
}

bool over(const game::mission::GameScript& gs) {
    return gs.isGameFinish || gs.isGameFailed || gs.isOutOfTime || gs.playerHP <= 0;
}

TEST(Soak, EveryMissionTenTimesInOneProcess) {
    const char* rounds = std::getenv("SNIPER_SOAK_ROUNDS");
    if (!rounds) GTEST_SKIP() << "long: scripts/test -L soak";
    const int roundCount = std::max(2, std::atoi(rounds));
    engine::log::setPrintLevel(engine::log::Level::Warning);
    test::TempDir folder;
    auto settings = test::settingsAtLevel(folder.path(), 1);
    // The whole mission scene, all 36 levels, as the game ships it.
    const app::HostOptions options = test::missionHostOptions(*settings);
    auto host = app::GameHost::create(options);
    ASSERT_TRUE(host);
    engine::Runtime& rt = host->runtime();
    app::useGameScenes(rt, options);
    rt.addSystem(std::make_unique<app::Autoplay>());
    ASSERT_TRUE(rt.loadSceneNow(game::core::kMissionScene));

    constexpr int kFrameLimit = 60 * 60 * 10; // ten minutes of play for one attempt
    double afterWarmUp = 0.0, highest = 0.0;
    int won = 0, lost = 0;
    for (int round = 0; round < roundCount; ++round) {
        for (int level = 1; level <= game::core::kLevelCount;) {
            game::mission::GameScript* gs = controller(rt);
            ASSERT_TRUE(gs);
            ASSERT_EQ(gs->level, level) << "round " << round;
            int frames = 0;
            while (!over(*gs) && frames < kFrameLimit) frames += host->run(30);
            ASSERT_LT(frames, kFrameLimit) << "level " << level << " never ended";
            // The end panel's buttons, as the player presses them once it shows.
            host->run(120);
            gs = controller(rt);
            ASSERT_TRUE(gs);
            std::printf("soak: round %d, level %d %s after %d frames\n", round + 1, level,
                        gs->isGameFinish ? "won" : "lost", frames);
            std::fflush(stdout);
            if (gs->isGameFinish) {
                ++won;
                if (level == game::core::kLevelCount) {
                    settings->setInt(game::core::kLevel, 1);
                    gs->retryButton();
                } else {
                    gs->gameNextButton();
                }
                ++level;
            } else {
                ++lost;
                gs->retryButton();
            }
            host->run(2); // the load happens at the end of a frame
        }
        const double resident = residentMegabytes();
        std::printf("soak round %d: %d won, %d lost, %.1f MB resident\n", round + 1, won, lost, resident);
        if (round == 0) afterWarmUp = resident;
        highest = std::max(highest, resident);
    }
    EXPECT_LE(highest - afterWarmUp, 5.0) << "resident memory grew after the warm-up round";
}

} // namespace
