/*
 * Checks what SettingsStore does when the file at its path cannot be used. Each test puts bytes on
 * disk, opens the store there, and then compares three things: the log lines, the files set aside
 * in the folder, and the values the store reads back. Damaged or foreign files must survive byte
 * for byte under a new name while a fresh store takes their place. An empty file is the exception
 * and is simply taken into use.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <algorithm>
#include <string>
#include <vector>

namespace settings_store_recovery_test {

using engine::platform::SettingsStore;
using Bytes = std::string;

// A file that cannot be opened reads as empty, so the tests assert that the original is not empty
// before comparing copies with it.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes are written out
// before a store opens the file.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The set-aside copies of the settings file. Side files (-wal, -shm) travel with their file
// under the same new name, so they are checked for a partner and not returned.
std::vector<std::filesystem::path> setAsideFiles(const std::filesystem::path& folder) {
    // Eight digits, a dash and six digits, with an optional number such as .1 at the end.
    static const std::regex kMain(R"(settings\.db\.corrupt-\d{8}-\d{6}(\.\d+)?)");
    // Group 1 is the name without the side suffix, which is the partner file looked up below.
    static const std::regex kSide(R"((settings\.db\.corrupt-\d{8}-\d{6}(\.\d+)?)-(wal|shm|journal))");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::smatch side;
        if (std::regex_match(name, kMain)) {
            found.push_back(entry.path());
        } else if (std::regex_match(name, side, kSide)) {
            EXPECT_TRUE(std::filesystem::exists(folder / side[1].str())) << "side file without its file: " << name;
        } else {
            // Other names, such as settings.db itself, are fine. Only a name with the marker that
            // fits neither pattern fails.
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "unexpected set-aside name " << name;
        }
    }
    return found;
}

void randomBytes(const std::filesystem::path& file) {
    // A fixed seed gives the same 6000 bytes on every run.
    std::mt19937 rng(7);
    Bytes bytes(6000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    writeFile(file, bytes);
}

// A real store with a few pages of progress, cut off partway through its second page.
void truncatedStore(const std::filesystem::path& file) {
    {
        auto store = SettingsStore::open(file);
        // 200 values of 100 bytes are about 20000 bytes of text, enough to spread over several
        // 4096-byte pages. The block closes the store before the file is cut.
        for (int i = 0; i < 200; ++i) store->setString("key" + std::to_string(i), std::string(100, 'p'));
    }
    std::filesystem::resize_file(file, 4096 + 1000);
}

// Another program's SQLite database that happens to sit where our file should be.
void foreignDatabase(const std::filesystem::path& file) {
    // The file is sound as SQLite, so it can only be turned down for its tables, not for damage.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST(SettingsStoreRecovery, AnUnusableFileIsKeptAsideAndAFreshStoreTakesOver) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason; ///< Part of the log line that says what was wrong.
    };
    const std::vector<Case> cases = {
        {"random bytes", randomBytes, "not a database"},
        {"truncated", truncatedStore, "malformed"},
        {"foreign schema", foreignDatabase, "not a settings file of this game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "settings.db";
        c.make(file);
        const Bytes original = readFile(file);
        ASSERT_FALSE(original.empty());

        // Capturing starts after make, because truncatedStore opens a store of its own and its
        // lines must not be counted.
        engine::log::Capture log;
        auto store = SettingsStore::open(file);
        ASSERT_EQ(log.lines().size(), 1u);
        const auto& line = log.lines().front();
        EXPECT_EQ(line.level, engine::log::Level::Error);
        EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;

        const auto aside = setAsideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        // The one line has to name both the original path and the copy, so that a reader can find
        // the kept file.
        EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;
        EXPECT_EQ(readFile(aside[0]), original);

        ASSERT_TRUE(store->isPersistent());
        EXPECT_FALSE(store->hasKey("key0"));
        store->setInt("level", 7);
        EXPECT_EQ(store->getInt("level"), 7);
        // Closes the store first, so that the value 7 is read from the file and not from the old
        // object.
        store.reset();
        log.clear();
        store = SettingsStore::open(file);
        EXPECT_EQ(store->getInt("level"), 7);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(setAsideFiles(dir.path()).size(), 1u);
        // Using and reopening the new store must leave the copy as it was.
        EXPECT_EQ(readFile(aside[0]), original);
    }
}

// Two bad files in quick succession may ask for the same set-aside name. Both contents must still
// be there afterwards.
TEST(SettingsStoreRecovery, ASecondBadFileNeverReplacesTheFirstCopy) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    engine::log::Capture log;
    writeFile(file, "first damaged file, not a database at all");
    SettingsStore::open(file).reset();
    writeFile(file, "second damaged file, not a database either");
    SettingsStore::open(file).reset();

    EXPECT_EQ(log.lines().size(), 2u);
    std::vector<Bytes> kept;
    for (const auto& path : setAsideFiles(dir.path())) kept.push_back(readFile(path));
    // Directory order is unspecified, so the contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<Bytes>{"first damaged file, not a database at all",
                                        "second damaged file, not a database either"}));
}

TEST(SettingsStoreRecovery, AnEmptyFileLeftByAnInterruptedFirstRunIsAdopted) {
    test::TempDir dir;
    const auto file = dir / "settings.db";
    writeFile(file, "");
    engine::log::Capture log;
    auto store = SettingsStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    store->setInt("level", 2);
    // The right side runs before the old store is released, so for a moment both have the file
    // open. The second must still see the value and log nothing.
    store = SettingsStore::open(file);
    EXPECT_EQ(store->getInt("level"), 2);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
}

} // namespace settings_store_recovery_test
