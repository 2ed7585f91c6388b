// Settings files edited by hand: rows of every kind, wrong kinds, values of the wrong SQLite
// type, huge texts, keys that are no UTF-8. The store must open, skip what it cannot read with
// one valid line each, read and write the rest, and leave the file sound.
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::platform::SettingsStore;

// SQLite answers a sound file with the single row "ok", otherwise with descriptions of problems,
// of which the first is returned. If the open or the prepare fails, the statement stays null, the
// step yields no row and the result remains "no answer".
std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string result = "no answer";
    // The text belongs to the statement, so it is copied into the string before the finalize
    // below.
    if (sqlite3_step(statement) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Must come before the close, which refuses while a statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0x41 is 1 byte, 0xC3 >> 5 is 6 so 2 bytes, 0xE2 >> 4 is
        // 14 so 3 bytes. A stray continuation byte or 0xFF gives 0 and is rejected.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length check comes first, so the loop below cannot read past a sequence cut off at
        // the end.
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

/// Writes `rows` random rows straight into the file's table, as a player with a database tool might.
void editByHand(const std::filesystem::path& file, std::mt19937& rng, int rows) {
    // The settings table must already exist, so the caller opens a store on the file first. A
    // failed assertion here leaves only this function; the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                                 &insert, nullptr),
              SQLITE_OK);
    const char* const keys[] = {"level",    "points", "bestDistance", "sniperAlinmismi", "gameSound", "bad\nkey",
                                "\xff\xfe", "",       "currentSniper"};
    const int kinds[] = {1, 2, 3, 0, -1, 4, 1 << 30};
    // Returns 0 to n - 1, so n must be at least 1.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    for (int r = 0; r < rows; ++r) {
        // One row in four gets a key from key0 to key49, the others one of the fixed names, which
        // include a line break, invalid UTF-8 and an empty key.
        const std::string key = pick(4) == 0 ? "key" + std::to_string(pick(50)) : keys[pick(std::size(keys))];
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The kind is drawn independently of the value below, so the two often disagree.
        sqlite3_bind_int(insert, 2, kinds[pick(std::size(kinds))]);
        switch (pick(7)) {
            case 0:
                // rng() yields 0 to 4294967295; less 2^31 that is exactly the range of a 32-bit
                // int.
                sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(rng()) - (1ll << 31));
                break;
            case 1:
                sqlite3_bind_int64(
                    insert, 3,
                    pick(2) ? std::numeric_limits<sqlite3_int64>::max() : std::numeric_limits<sqlite3_int64>::min());
                break;
            case 2:
                // Both lie outside the finite range of a float, which ends near 3.4e38.
                sqlite3_bind_double(insert, 3, pick(2) ? 1e300 : -std::numeric_limits<double>::infinity());
                break;
            case 3: {
                const std::string huge(1 + pick(2'000'000), static_cast<char>('a' + pick(26)));
                sqlite3_bind_text(insert, 3, huge.data(), static_cast<int>(huge.size()), SQLITE_TRANSIENT);
                break;
            }
            case 4:
                sqlite3_bind_text(insert, 3, "\xc0\xaf\n12abc", -1, SQLITE_TRANSIENT);
                break;
            case 5:
                // The length is passed explicitly because the blob starts with a zero byte.
                sqlite3_bind_blob(insert, 3, "\x00\x01\x02", 3, SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // Makes the statement ready to run again. Old bindings survive a reset, but all three are
        // bound anew for each row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

TEST(SettingsValueFuzz, HandEditedValuesAreReadOrSkippedAndTheFileStaysSound) {
    engine::log::setPrinting(false);
    std::mt19937 rng(20261230);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        test::TempDir dir;
        const auto file = dir / "settings.db";
        // The temporary store creates the table and is closed at the end of the statement, before
        // the edit begins.
        SettingsStore::open(file)->setInt("points", 10);
        // 1 to 12 rows.
        editByHand(file, rng, 1 + static_cast<int>(rng() % 12));

        engine::log::Capture log;
        {
            auto store = SettingsStore::open(file);
            ASSERT_TRUE(store);
            for (const char* key : {"level", "points", "bestDistance", "sniperAlinmismi", "bad\nkey", "\xff\xfe", ""}) {
                // Every getter on every key: a wrong kind falls back, never throws or crashes.
                (void)store->hasKey(key);
                (void)store->getInt(key, -7);
                (void)store->getFloat(key, -7.0f);
                (void)store->getString(key, "fallback");
            }
            // These two writes may land on rows the edit filled with a wrong kind or type, and
            // must replace them.
            store->setInt("level", 3);
            store->setString("sniperAlinmismi", std::string(100'000, 'x'));
        }
        // The block above has closed the store, so lines logged while closing are checked too.
        for (const engine::log::Line& line : log.lines()) {
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
            EXPECT_TRUE(validUtf8(line.text)) << line.text;
        }
        EXPECT_EQ(integrityOf(file), "ok");
        auto again = SettingsStore::open(file);
        EXPECT_EQ(again->getInt("level", 0), 3) << "what was written after the edit reads back";
        EXPECT_EQ(again->getString("sniperAlinmismi").size(), 100'000u);
    }
}

} // namespace
