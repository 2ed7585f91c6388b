/*
 * Gives each test folder a path made of the running test's name, the process id and a counter, so
 * parallel processes and several folders in one test stay apart.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace test {

namespace {

std::filesystem::path tempRoot() {
    if (const char* env = std::getenv("SNIPER_TEST_TMP"); env && *env) return env;
    return std::filesystem::temp_directory_path() / "sniper-tests";
}

} // namespace

TempDir::TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "anon";
    // Parameterised tests have slashes in their names, which would otherwise nest folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // A test may hold several folders at once (two runtimes side by side); each gets its own.
    static int made = 0;
    m_path = tempRoot() / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // A reused process id could meet a folder left by a killed run.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path fixturePath(const std::string& relative) {
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "tests" / "fixtures" / relative;
}

} // namespace test
