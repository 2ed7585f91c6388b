// The game itself killed with SIGKILL at random moments of autoplayed missions (while it starts,
// loads, plays, and once a mission has ended and its results are written): after every kill the
// settings file passes SQLite's integrity check, nothing is set aside as damaged, and points,
// unlocked levels and owned rifles never go backwards. Long: run with `scripts/test -L kill`.
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using engine::platform::SettingsStore;
namespace keys = game::core;

struct Progress {
    int points = 0;
    std::vector<bool> unlocked;
    std::vector<bool> owned;
};

Progress progressIn(const SettingsStore& store) {
    return Progress{store.getInt(keys::kPoints, keys::kPointsDefault),
                    keys::getBoolArray(store, keys::kLevelControl, keys::kLevelControlDefault, keys::kLevelCount),
                    keys::getBoolArray(store, keys::kSniperBought, false, keys::kSniperCount)};
}

/// The game, headless with the bot at the controls, its store in `folder`, its output in `log`.
pid_t startGame(const std::filesystem::path& folder, int level, const std::filesystem::path& log) {
    const std::string program = SNIPER_GAME_EXE;
    const std::string levelArg = std::to_string(level);
    char* argv[] = {const_cast<char*>(program.c_str()),
                    const_cast<char*>("--level"),
                    const_cast<char*>(levelArg.c_str()),
                    const_cast<char*>("--autoplay"),
                    const_cast<char*>("--host"),
                    const_cast<char*>("none"),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    ::setenv("SNIPER_DATA_DIR", folder.c_str(), 1);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// Waits up to `limit` for the game to end by itself; true when it did, with its wait status.
bool endsWithin(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(GameKill, ProgressSurvivesSigkillDuringPlay) {
    const char* runs = std::getenv("SNIPER_KILL_RUNS");
    if (!runs) GTEST_SKIP() << "long: scripts/test -L kill";
    const int kills = std::max(1, std::atoi(runs));
    test::TempDir dir;
    const auto file = dir / "settings.db";
    const auto log = dir / "game.log";
    std::mt19937 rng(20261230);
    Progress last;
    int ended = 0, wins = 0;
    for (int round = 0; round < kills; ++round) {
        const int level = 1 + static_cast<int>(rng() % keys::kLevelCount);
        SCOPED_TRACE(testing::Message() << "kill " << round << ", level " << level << ", log " << log);
        const pid_t game = startGame(dir.path(), level, log);
        ASSERT_GT(game, 0) << "cannot start " << SNIPER_GAME_EXE;
        // Every fifth run plays its mission out (the end of a mission writes points and the
        // unlock); the others die at any moment from launch to the middle of the fight.
        const bool playOut = round % 5 == 4;
        const auto delay = std::chrono::milliseconds(playOut ? 300'000 : rng() % 15'000);
        int status = 0;
        bool won = false;
        if (endsWithin(game, delay, status)) {
            ended += playOut;
            // With --autoplay the game exits 0 for a won mission only.
            won = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        } else {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
        }
        if (!std::filesystem::exists(file)) continue;
        ASSERT_EQ(SettingsStore::integrityCheck(file), "ok");
        engine::log::Capture opened;
        const auto store = SettingsStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        ASSERT_EQ(opened.count(engine::log::Level::Error), 0) << "a file the game left needs no repair";
        const Progress now = progressIn(*store);
        EXPECT_GE(now.points, last.points);
        for (std::size_t i = 0; i < last.unlocked.size() && i < now.unlocked.size(); ++i)
            EXPECT_TRUE(!last.unlocked[i] || now.unlocked[i]) << "level flag " << i << " went back";
        for (std::size_t i = 0; i < last.owned.size() && i < now.owned.size(); ++i)
            EXPECT_TRUE(!last.owned[i] || now.owned[i]) << "rifle " << i << " went back";
        if (won) {
            ++wins;
            if (level < keys::kLevelCount) {
                ASSERT_EQ(now.unlocked.size(), static_cast<std::size_t>(keys::kLevelCount));
                EXPECT_TRUE(now.unlocked[static_cast<std::size_t>(level)]) << "a won mission unlocks the next";
            }
        }
        last = now;
    }
    EXPECT_GT(ended, 0) << "some runs should have played their mission out";
    std::printf("%d runs, %d played out, %d won, %d points at the end\n", kills, ended, wins, last.points);
}

} // namespace
