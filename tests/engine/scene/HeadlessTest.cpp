#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Headless, TwoRuntimesInOneTestKeepTheirOwnFolders) {
    // A test may compare two runs side by side; neither may wipe the other's settings store.
    test::Headless first;
    const std::filesystem::path mine = first.folder().path();
    {
        test::Headless second;
        EXPECT_NE(second.folder().path(), mine);
    }
    EXPECT_TRUE(std::filesystem::exists(mine / "settings.db"));
}

} // namespace
