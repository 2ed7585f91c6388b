#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/helpers/SettingsWritePlan.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace plan = test::settings_writer;
using engine::platform::SettingsStore;

// A settings_writer child with its stdout on a pipe. Killed and reaped when it goes away, so
// a failed assertion never leaves a writer running.
class Writer {
public:
    Writer(const std::filesystem::path& file, std::uint64_t first) {
        const std::string program = std::string(SNIPER_TEST_HELPER_DIR) + "/settings_writer";
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string fileArg = file.string();
        const std::string firstArg = std::to_string(first);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fileArg.c_str()),
                        const_cast<char*>(firstArg.c_str()), nullptr};
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~Writer() {
        kill();
        if (m_out >= 0) ::close(m_out);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return m_pid > 0; }

    /// Reads until `count` more write numbers are reported; false at end of output.
    bool awaitReports(std::size_t count, std::vector<std::uint64_t>& reported) {
        const std::size_t target = reported.size() + count;
        while (reported.size() < target) {
            if (!readSome(reported)) return false;
        }
        return true;
    }

    /// SIGKILL, reap, and collect every complete line the child got out before it died.
    /// Returns the wait status.
    int killAndDrain(std::vector<std::uint64_t>& reported) {
        kill();
        while (readSome(reported)) {
        }
        return m_status;
    }

private:
    bool readSome(std::vector<std::uint64_t>& reported) {
        char buffer[4096];
        const ssize_t got = ::read(m_out, buffer, sizeof buffer);
        if (got <= 0) return false;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                m_partial += buffer[i];
                continue;
            }
            reported.push_back(std::stoull(m_partial));
            m_partial.clear();
        }
        return true;
    }

    void kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = 0;
    std::string m_partial; ///< A line cut off by the kill is not a report.
};

bool holds(const SettingsStore& store, const plan::PlannedWrite& write) {
    if (!store.hasKey(write.key)) return false;
    if (const auto* number = std::get_if<std::int32_t>(&write.value)) {
        return store.getInt(write.key, ~*number) == *number;
    }
    if (const auto* real = std::get_if<float>(&write.value)) {
        return std::bit_cast<std::uint32_t>(store.getFloat(write.key)) == std::bit_cast<std::uint32_t>(*real);
    }
    return store.getString(write.key) == std::get<std::string>(write.value);
}

std::vector<std::filesystem::path> setAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// Kills a writer at random moments (while it opens the file, mid-write, mid-checkpoint) and
// checks after each kill that every write it reported as returned is in the file.
TEST(SettingsStoreCrash, EveryReportedWriteSurvivesSigkill) {
    constexpr int kKills = 60;
    test::TempDir dir;
    const auto file = dir / "settings.db";
    std::mt19937 rng(20240611);
    std::vector<std::uint64_t> survivors; // every write number ever reported
    std::optional<std::int32_t> lastReportedCounter;
    std::uint64_t next = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(testing::Message() << "kill " << round << ", writes from " << next);
        std::vector<std::uint64_t> reported;
        {
            Writer writer(file, next);
            ASSERT_TRUE(writer.started()) << "cannot start " << SNIPER_TEST_HELPER_DIR << "/settings_writer";
            // Some kills land while the child is still starting or opening the file.
            const std::size_t wait = rng() % 5 == 0 ? 0 : 1 + rng() % 120;
            if (wait == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
            } else {
                ASSERT_TRUE(writer.awaitReports(wait, reported)) << "the writer stopped on its own";
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
            }
            const int status = writer.killAndDrain(reported);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited with code " << WEXITSTATUS(status);
        }
        for (std::size_t i = 0; i < reported.size(); ++i) ASSERT_EQ(reported[i], next + i) << "reports out of order";

        engine::log::Capture log;
        auto store = SettingsStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        ASSERT_TRUE(setAsideFiles(dir.path()).empty());

        survivors.insert(survivors.end(), reported.begin(), reported.end());
        for (const std::uint64_t n : survivors) {
            const auto write = plan::plannedWrite(n);
            if (write.key == plan::kCounterKey) continue;
            ASSERT_TRUE(holds(*store, write)) << "write " << n << " (" << write.key << ") was lost";
        }
        for (const std::uint64_t n : reported) {
            if (plan::plannedWrite(n).key == plan::kCounterKey) lastReportedCounter = static_cast<std::int32_t>(n);
        }
        // The one write that may have finished unreported is the one after the last report;
        // nothing after it can be in the file.
        const std::uint64_t inFlight = next + reported.size();
        const auto pending = plan::plannedWrite(inFlight);
        if (pending.key != plan::kCounterKey && store->hasKey(pending.key)) {
            EXPECT_TRUE(holds(*store, pending)) << "write " << inFlight << " holds a wrong value";
        }
        if (const auto after = plan::plannedWrite(inFlight + 1); after.key != plan::kCounterKey) {
            EXPECT_FALSE(store->hasKey(after.key)) << "write " << inFlight + 1 << " landed before its predecessor";
        }
        const std::optional<std::int32_t> counter =
            store->hasKey(plan::kCounterKey) ? std::optional(store->getInt(plan::kCounterKey)) : std::nullopt;
        const bool inFlightLanded = pending.key == plan::kCounterKey && counter == static_cast<std::int32_t>(inFlight);
        EXPECT_TRUE(counter == lastReportedCounter || inFlightLanded)
            << "counter " << counter.value_or(-1) << ", last reported " << lastReportedCounter.value_or(-1);
        lastReportedCounter = counter;
        // The next writer starts past the in-flight write, so it never repeats one that landed.
        next = inFlight + 1;
    }
    EXPECT_GT(survivors.size(), static_cast<std::size_t>(kKills)); // the kills did land mid-run
}

} // namespace
