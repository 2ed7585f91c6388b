/*
 * Checks how the data folder is chosen from environment variables, that it gets created, and what
 * happens when it cannot be. A guard object changes one variable and restores it on destruction,
 * so cases do not leak into one another or into other tests. Expected paths lie inside a temporary
 * folder, HOME included, which keeps the real user folders out of it.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or clears one environment variable and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
        // An empty m_old means the variable was not set at all, which differs from being set to an
        // empty string; the destructor unsets it in the first case.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    // A copy would restore the same variable twice.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive the guard; the callers here pass string literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolder, FollowsTheOverrideThenXdgThenHome) {
    test::TempDir dir;
    const std::string root = dir.path().string();
    using Env = std::optional<std::string>;
    struct Case {
        const char* name;
        // std::nullopt unsets the variable, while "" sets it to an empty string; both forms must
        // fall through to the next choice.
        Env sniperDataDir;
        Env xdgDataHome;
        std::string expected; ///< Relative to the temp folder.
    };
    const std::vector<Case> cases = {
        {"override wins", root + "/override", root + "/xdg", "override"},
        {"empty override is ignored", "", root + "/xdg", "xdg/sniper"},
        {"XDG data home", std::nullopt, root + "/xdg", "xdg/sniper"},
        {"relative XDG data home is ignored", std::nullopt, "relative/xdg", "home/.local/share/sniper"},
        {"empty XDG data home is ignored", std::nullopt, "", "home/.local/share/sniper"},
        {"home", std::nullopt, std::nullopt, "home/.local/share/sniper"},
    };
    const ScopedEnv home("HOME", root + "/home");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both guards end with the loop body, so the next case starts from the outer environment
        // again.
        const ScopedEnv dataDir("SNIPER_DATA_DIR", c.sniperDataDir);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const auto expected = dir.path() / c.expected;
        EXPECT_EQ(engine::platform::dataFolder(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected));
        EXPECT_EQ(engine::platform::settingsFilePath(), expected / "settings.db");
    }
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedAndStillReturned) {
    test::TempDir dir;
    // A regular file cannot have a folder below it, so creating "file/sniper" has to fail.
    std::ofstream(dir / "file") << "in the way";
    const ScopedEnv dataDir("SNIPER_DATA_DIR", (dir / "file" / "sniper").string());
    engine::log::Capture log;
    EXPECT_EQ(engine::platform::dataFolder(), dir / "file" / "sniper");
    EXPECT_EQ(log.count("Cannot create the data folder"), 1);
}

} // namespace
