// One process plays every mission ten times in a row with the bot, through the menu and the end
// panels as a player does: level 1 chosen from the level selection, then the complete panel's
// "next" after a win, its "retry" after a loss; "next" does nothing on levels 35 and 36, so from
// there the end panel's "menu" and the level selection lead on (to level 36, and after it to
// level 1 again). No crash, no sanitizer report, and the memory held after the first round (the
// warm-up) stays within 5 MB. Long: run with `scripts/test -L soak`; SNIPER_SOAK_ROUNDS sets the
// rounds (2 at the least).
#include "app/bot/Autoplay.h"
#include "app/host/GameHost.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/frontend/MenuScript.h"
#include "game/mission/GameScript.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

using game::frontend::MenuScript;

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The memory the game holds: under the address sanitizer the heap in use, since freed blocks
/// wait in its quarantine (a quarter of a gigabyte) and keep the resident size growing long after
/// the warm-up; otherwise the resident size.
double heldMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    return residentMegabytes();
#endif
}

/// The last level the end panel's "next" leads on from; past it a player goes through the menu.
constexpr int kLastNext = 34;
/// Ten minutes of play for one attempt; a few seconds for a panel or a scene to answer.
constexpr int kFrameLimit = 60 * 60 * 10;
constexpr int kAnswerFrames = 60 * 10;

class Player {
public:
    explicit Player(engine::platform::SettingsStore& settings) : m_options(test::missionHostOptions(settings)) {
        m_host = app::GameHost::create(m_options);
        if (!m_host) return;
        // The whole mission scene, all 36 levels, as the game ships it.
        app::useGameScenes(rt(), m_options);
        rt().addSystem(std::make_unique<app::Autoplay>());
        m_driver = std::make_unique<test::MenuDriver>(*m_host);
    }
    bool started() const { return m_host != nullptr; }
    engine::Runtime& rt() { return m_host->runtime(); }
    app::GameHost& host() { return *m_host; }
    test::MenuDriver& driver() { return *m_driver; }

    game::mission::GameScript* controller() {
        return rt().scene().buildIndex() == game::core::kMissionScene
                   ? rt().scene().findComponent<game::mission::GameScript>()
                   : nullptr;
    }
    /// The mission of `level` (1..36) is up.
    bool inMission(int level) {
        const auto* gs = controller();
        return gs && gs->level == level;
    }
    /// From the main menu through the level selection into `level`'s mission.
    void chooseFromMenu(int level) {
        ASSERT_TRUE(m_driver->runUntil(
            [&] { return m_driver->button("changePanel", engine::Value(MenuScript::kLevelPanel)); }, kAnswerFrames))
            << "the main menu shows no level selection";
        m_driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
        m_driver->chooseLevel(level - 1);
        ASSERT_TRUE(m_driver->runUntil([&] { return inMission(level); }, kAnswerFrames))
            << "the loading bar led nowhere from level " << level << "'s button";
    }
    /// Presses the end panel's button bound to `operation` once it shows.
    void pressOnEndPanel(const char* operation) {
        ASSERT_TRUE(m_driver->runUntil([&] { return m_driver->button(operation) != nullptr; }, kAnswerFrames))
            << "no end panel button calls " << operation;
        m_driver->press(operation);
    }

private:
    app::HostOptions m_options;
    std::unique_ptr<app::GameHost> m_host;
    std::unique_ptr<test::MenuDriver> m_driver;
};

bool over(const game::mission::GameScript& gs) {
    return gs.isGameFinish || gs.isGameFailed || gs.isOutOfTime || gs.playerHP <= 0;
}

TEST(Soak, EveryMissionTenTimesThroughTheMenu) {
    const char* rounds = std::getenv("SNIPER_SOAK_ROUNDS");
    if (!rounds) GTEST_SKIP() << "long: scripts/test -L soak";
    const int roundCount = std::max(2, std::atoi(rounds));
    engine::log::setPrintLevel(engine::log::Level::Warning);
    test::TempDir folder;
    auto settings = test::settingsAtLevel(folder.path(), 1);
    Player player(*settings);
    ASSERT_TRUE(player.started());
    ASSERT_TRUE(player.rt().loadSceneNow(game::core::kMenuScene));
    // The publisher's start logo covers the menu for its first 2.5 s.
    player.host().run(60 * 3);
    ASSERT_NO_FATAL_FAILURE(player.chooseFromMenu(1));

    double afterWarmUp = 0.0, highest = 0.0;
    int won = 0, lost = 0;
    for (int round = 0; round < roundCount; ++round) {
        for (int level = 1; level <= game::core::kLevelCount;) {
            SCOPED_TRACE("round " + std::to_string(round + 1) + ", level " + std::to_string(level));
            game::mission::GameScript* gs = player.controller();
            ASSERT_TRUE(gs && gs->level == level);
            int frames = 0;
            while (!over(*gs) && frames < kFrameLimit) frames += player.host().run(30);
            ASSERT_LT(frames, kFrameLimit) << "the mission never ended";
            const bool win = gs->isGameFinish;
            std::printf("soak: round %d, level %d %s after %d frames\n", round + 1, level, win ? "won" : "lost",
                        frames);
            std::fflush(stdout);
            if (!win) {
                ++lost;
                ASSERT_NO_FATAL_FAILURE(player.pressOnEndPanel("retryButton"));
                ASSERT_TRUE(player.driver().runUntil(
                    [&] { return player.inMission(level) && !over(*player.controller()); }, kAnswerFrames))
                    << "retry did not start the mission again";
                continue;
            }
            ++won;
            const int next = level == game::core::kLevelCount ? 1 : level + 1;
            if (level <= kLastNext) {
                ASSERT_NO_FATAL_FAILURE(player.pressOnEndPanel("gameNextButton"));
                ASSERT_TRUE(player.driver().runUntil([&] { return player.inMission(next); }, kAnswerFrames))
                    << "next did not lead to level " << next;
            } else {
                ASSERT_NO_FATAL_FAILURE(player.pressOnEndPanel("menuButton"));
                ASSERT_TRUE(player.driver().runUntil([&] { return player.driver().menu() != nullptr; }, kAnswerFrames))
                    << "the menu button did not lead to the menu";
                ASSERT_NO_FATAL_FAILURE(player.chooseFromMenu(next));
            }
            ++level;
        }
        const double held = heldMegabytes();
        std::printf("soak round %d: %d won, %d lost, %.1f MB held, %.1f MB resident\n", round + 1, won, lost, held,
                    residentMegabytes());
        std::fflush(stdout);
        if (round == 0) afterWarmUp = held;
        highest = std::max(highest, held);
    }
    EXPECT_LE(highest - afterWarmUp, 5.0) << "the memory held grew after the warm-up round";
}

} // namespace
