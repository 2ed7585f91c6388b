/*
 * Checks that settings keep their exact value and type in memory and on disk, and that bad rows or
 * locks held by another connection do not lose the rest. The fixture owns a temporary folder, a
 * log capture and an open store, and reopening the store is how a test moves from what memory
 * holds to what the file holds. A raw SQLite connection plants bad rows or takes locks on the same
 * file. Several tests count log lines, so they clear the capture before the step they measure.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::platform::SettingsStore;
using Value = std::variant<std::int32_t, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

void store(SettingsStore& settings, const Entry& entry) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        settings.setInt(entry.key, *number);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        settings.setFloat(entry.key, *real);
    } else {
        settings.setString(entry.key, std::get<std::string>(entry.value));
    }
}

// Compares floats by bit pattern: -0, NaN payloads and subnormals must come back exactly.
void expectHolds(const SettingsStore& settings, const Entry& entry) {
    SCOPED_TRACE(testing::PrintToString(entry.key));
    // ASSERT leaves just this helper, so the caller's loop goes on to the next entry.
    ASSERT_TRUE(settings.hasKey(entry.key));
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        // ~n differs from n for every integer (12 gives -13), so a getter that returned its
        // fallback could not pass.
        EXPECT_EQ(settings.getInt(entry.key, ~*number), *number);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.getFloat(entry.key, 1.0f)), std::bit_cast<std::uint32_t>(*real));
    } else {
        EXPECT_EQ(settings.getString(entry.key, "fallback"), std::get<std::string>(entry.value));
    }
}

// A second connection on the same file, standing in for another process.
class RawDatabase {
public:
    // Opening with this call creates the file if it is absent, so tests let the store make it
    // first.
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &m_db); }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    int exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

class SettingsStoreTest : public testing::Test {
protected:
    std::filesystem::path file() const { return m_dir / "settings.db"; }
    void reopen() {
        // Without this the assignment would open the new store while the old one still had the
        // file open.
        m_store.reset();
        m_store = SettingsStore::open(file());
    }

    // Member order matters: the store needs the folder and should open under the capture.
    // Destruction runs in reverse, so the store closes before the folder goes away.
    test::TempDir m_dir;
    engine::log::Capture m_log;
    std::unique_ptr<SettingsStore> m_store = SettingsStore::open(file());
};

TEST_F(SettingsStoreTest, EveryValueComesBackExactlyAfterReopening) {
    // The NUL entry gives its length, 3, because a plain literal would stop at the NUL. The list
    // also pairs "level" with "Level" to show that neither overwrites the other.
    const std::vector<Entry> entries = {
        {"level", 12},
        {"Level", -3}, // keys are case-sensitive
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"bestDistance", 57.8f},
        {"negative zero", -0.0f},
        {"NaN with payload", std::bit_cast<float>(0x7FC0'1234u)},
        {"signalling NaN", std::bit_cast<float>(0xFF80'0001u)},
        {"subnormal", std::bit_cast<float>(0x0000'0001u)},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"empty text", std::string()},
        {"embedded NUL", std::string("a\0b", 3)},
        {"中文键", std::string("瞄准 ✓")},
        {"quotes", std::string("'); DROP TABLE settings; --")},
        {"long text", std::string(200'000, 'x')},
        {"", 5}, // the empty key is a key like any other
    };
    for (const Entry& entry : entries) store(*m_store, entry);
    // The first pass reads from the live store, the second after reopening from what reached the
    // file.
    for (const Entry& entry : entries) expectHolds(*m_store, entry);
    reopen();
    ASSERT_TRUE(m_store->isPersistent());
    for (const Entry& entry : entries) expectHolds(*m_store, entry);
    EXPECT_FALSE(m_store->hasKey("LEVEL"));
    EXPECT_EQ(m_store->getInt("LEVEL", 1), 1);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(SettingsStoreTest, ALaterWriteReplacesValueAndTypeOnDisk) {
    m_store->setInt("points", 10);
    m_store->setInt("points", 60);
    // One key goes from string to float to int; after reopening, the last type must be the one
    // that counts.
    m_store->setString("gameSound", "on");
    m_store->setFloat("gameSound", 0.5f);
    m_store->setInt("gameSound", 1);
    reopen();
    EXPECT_EQ(m_store->getInt("points"), 60);
    EXPECT_EQ(m_store->getInt("gameSound"), 1);
    // The wrong getter gives its own fallback, whatever the key holds.
    EXPECT_EQ(m_store->getFloat("gameSound", 2.5f), 2.5f);
    EXPECT_EQ(m_store->getString("gameSound", "none"), "none");
    EXPECT_EQ(m_store->getInt("absent", 7), 7);
    EXPECT_FALSE(m_store->hasKey("absent"));
}

TEST_F(SettingsStoreTest, UnreadableRowsAreSkippedAndTheRestKept) {
    m_store->setInt("level", 9);
    m_store->setString("levelControl", "AgAAAAA=");
    reopen(); // folds the log into the file, so a plain connection sees every row
    // The store is closed while rows are planted, so the next open has to read them from the file.
    m_store.reset();
    {
        RawDatabase raw(file());
        // The rows differ in what is wrong: 4294967296 is 2^32, which no std::int32_t can hold,
        // two values do not have the type their row calls for, and the last row has an unknown
        // type number.
        ASSERT_EQ(raw.exec("INSERT INTO settings VALUES('points', 1, 4294967296);"
                           "INSERT INTO settings VALUES('bestDistance', 2, 'far');"
                           "INSERT INTO settings VALUES('name', 3, 12);"
                           "INSERT INTO settings VALUES('future', 9, 1);"),
                  SQLITE_OK);
    }
    m_log.clear();
    reopen();
    ASSERT_TRUE(m_store->isPersistent());
    EXPECT_EQ(m_store->getInt("level"), 9);
    EXPECT_EQ(m_store->getString("levelControl"), "AgAAAAA=");
    for (const char* key : {"points", "bestDistance", "name", "future"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(m_store->hasKey(key));
        // The search includes the quotes around the key, so a key that is part of a longer word
        // does not count.
        EXPECT_EQ(m_log.count(std::string("\"") + key + "\""), 1);
    }
    EXPECT_EQ(m_log.count(file().string()), 4);

    // Writing the key again replaces the bad row.
    m_store->setInt("points", 60);
    m_log.clear();
    reopen();
    EXPECT_EQ(m_store->getInt("points"), 60);
    // Skipped rows stay in the file and are reported at each open; four were bad and "points" is
    // now repaired, which leaves three.
    EXPECT_EQ(m_log.lines().size(), 3u);
}

TEST_F(SettingsStoreTest, AWriteBlockedByAnotherProcessIsSavedWithTheNextOne) {
    m_store->setInt("level", 1);
    {
        RawDatabase other(file());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the store's next write cannot
        // reach the file.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        m_store->setInt("level", 2);
        EXPECT_EQ(m_store->getInt("level"), 2); // memory has it even though the file does not
        EXPECT_EQ(m_log.count("Cannot save setting \"level\""), 1);
        other.exec("ROLLBACK");
    }
    // This write also has to carry the "level" value that failed before; still having one log line
    // shows that nothing failed again.
    m_store->setInt("points", 60);
    EXPECT_EQ(m_log.lines().size(), 1u);
    reopen();
    EXPECT_EQ(m_store->getInt("level"), 2);
    EXPECT_EQ(m_store->getInt("points"), 60);
}

TEST_F(SettingsStoreTest, AFileLockedAtOpenIsLeftAloneAndTheGameRunsFromMemory) {
    m_store->setInt("level", 4);
    m_store.reset();
    {
        RawDatabase other(file());
        // In WAL mode BEGIN EXCLUSIVE alone still lets readers in, so the exclusive locking mode
        // is set first to keep other connections out altogether.
        ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"), SQLITE_OK);
        m_log.clear();
        m_store = SettingsStore::open(file());
        EXPECT_FALSE(m_store->isPersistent());
        EXPECT_EQ(m_log.lines().size(), 1u);
        EXPECT_EQ(m_log.count("left untouched"), 1);
        m_store->setInt("level", 5); // kept for this session only
        EXPECT_EQ(m_store->getInt("level"), 5);
        m_store.reset();
        // In exclusive locking mode a commit does not give up the file lock. Closing the
        // connection at the end of this block does, so reopen() has to come after it.
        other.exec("COMMIT");
    }
    // A locked file is not a damaged one, so it must not have been moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    reopen();
    ASSERT_TRUE(m_store->isPersistent());
    // The 4 saved before the lock is back, since the 5 was written to a store that had no file
    // behind it.
    EXPECT_EQ(m_store->getInt("level"), 4);
}

} // namespace
