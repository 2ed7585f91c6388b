/*
 * Checks which addresses the browser opener accepts and how it hands them to the external program.
 * The fixture swaps in a script that writes its arguments to a file, and the tests read that file
 * back after waiting for the child. A refused address must leave no such file, while an accepted
 * one must appear there unchanged.
 */
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Puts a fake xdg-open first on PATH that records each argument on its own line.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        const fs::path script = m_dir / "xdg-open";
        std::ofstream out(script);
        // A line "end" closes the record of one call, so an address split into two arguments would
        // show up as an extra line before it.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << (m_dir / "calls").string() << "'; done\n"
            << "echo end >> '" << (m_dir / "calls").string() << "'\n";
        // The script must be completely written and closed before a test runs it.
        out.close();
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", (m_dir.path().string() + ":" + m_oldPath).c_str(), 1);
    }
    // PATH belongs to the whole process, so it has to be put back for the tests that follow.
    void TearDown() override { setenv("PATH", m_oldPath.c_str(), 1); }
    std::string calls() const {
        std::ifstream in(m_dir / "calls");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempDir m_dir;
    std::string m_oldPath;
};

TEST_F(BrowserTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    engine::platform::Browser browser;
    // The space after "touch" is what gets this address refused.
    const std::string url = "https://example.com/a?b=1&c=$(touch " + (m_dir / "owned").string() + ");x|y 'q'";
    // Spaces are refused, so put the shell-looking part without them.
    const std::string clean = "https://example.com/a?b=1&c=$(touch${IFS}" + (m_dir / "owned").string() + ");x|y`id`";
    EXPECT_FALSE(browser.open(url));
    ASSERT_TRUE(browser.open(clean));
    // The fake browser runs on its own; let each finish so their records cannot interleave.
    EXPECT_EQ(browser.waitAll(), 0);
    ASSERT_TRUE(browser.open("HTTP://example.com/menu"));
    EXPECT_EQ(browser.waitAll(), 0);
    EXPECT_EQ(calls(), clean + "\nend\nHTTP://example.com/menu\nend\n");
    // A shell would have expanded ${IFS} to white space and run the touch command, so a missing
    // file shows that none read the address.
    EXPECT_FALSE(fs::exists(m_dir / "owned"));
}

TEST_F(BrowserTest, RefusesEverythingButWebAddresses) {
    const char* refused[] = {
        "", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "-h",
        "--help https://example.com", "https://example.com/\nsecond", "https://exa mple.com", "httpx://example.com",
        " https://example.com",
    };
    engine::platform::Browser browser;
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        engine::log::Capture log;
        EXPECT_FALSE(browser.open(url));
        EXPECT_EQ(log.count(engine::log::Level::Error), 1);
    }
    // Were a refused address to start the opener after all, its record would be written before the
    // check below.
    browser.waitAll();
    EXPECT_FALSE(fs::exists(m_dir / "calls"));
}

TEST_F(BrowserTest, ReportsAMissingOpener) {
    // The fake opener sits one folder above this one, so a PATH holding just this entry cannot
    // find it.
    setenv("PATH", (m_dir / "empty").string().c_str(), 1);
    engine::platform::Browser browser;
    engine::log::Capture log;
    EXPECT_FALSE(browser.open("https://example.com"));
    EXPECT_TRUE(log.contains("cannot start xdg-open"));
}

} // namespace
