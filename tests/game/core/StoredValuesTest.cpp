/*
 * Fixes the stored form of flag arrays and booleans with exact examples. The first tests work on
 * the text alone: a type byte of 2, a four-byte count and packed bits, all in Base64. The fixture
 * tests go through a real settings store, where a missing key gives the default but a present,
 * unreadable array gives an empty one and an error line. Expected texts are written out literally,
 * so a change that alters encoder and decoder alike still fails.
 */
#include "game/core/StoredValues.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/SettingsKeys.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using game::core::decodeBoolArray;
using game::core::encodeBoolArray;
using Bytes = std::vector<std::uint8_t>;
using Flags = std::vector<bool>;

// Each index in set must be below count, as the writes are not bounds-checked.
Flags flagsWith(std::size_t count, std::initializer_list<std::size_t> set) {
    Flags flags(count, false);
    for (std::size_t i : set) flags[i] = true;
    return flags;
}

Bytes concat(Bytes head, std::size_t zeros, Bytes tail) {
    head.insert(head.end(), zeros, 0);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The loop below unpacks these fields by position, so their order matters.
struct Encoding {
    const char* name;
    Flags flags;
    Bytes bytes;
    std::string text;
};

// Five rifles with flags 0, 1 and 3 set pack to 1 + 2 + 8 = 0x0B. For 300 flags the count is 2C
// 01, and flag 299 is bit 3 of data byte 37, hence 37 zero bytes and then 0x08.
TEST(BoolArrayEncoding, MatchesTheSaveFileFormat) {
    const std::vector<Encoding> cases = {
        {"36 levels, first done", flagsWith(36, {0}), {0x02, 0x24, 0, 0, 0, 0x01, 0, 0, 0, 0}, "AiQAAAABAAAAAA=="},
        {"five rifles", {true, true, false, true, false}, {0x02, 0x05, 0, 0, 0, 0x0B}, "AgUAAAAL"},
        {"empty", {}, {0x02, 0, 0, 0, 0}, "AgAAAAA="},
        {"one full byte", Flags(8, true), {0x02, 0x08, 0, 0, 0, 0xFF}, "AggAAAD/"},
        {"ninth flag spills", flagsWith(9, {8}), {0x02, 0x09, 0, 0, 0, 0x00, 0x01}, "AgkAAAAAAQ=="},
        {"ninth byte stays clear", flagsWith(9, {0, 2, 4, 6}), {0x02, 0x09, 0, 0, 0, 0x55, 0x00}, "AgkAAABVAA=="},
        {"40 flags, bit order", flagsWith(40, {0, 15, 17, 19, 21, 23, 32, 33, 34, 35, 36, 37, 38, 39}),
         {0x02, 0x28, 0, 0, 0, 0x01, 0x80, 0xAA, 0x00, 0xFF}, "AigAAAABgKoA/w=="},
        {"count past one byte", flagsWith(300, {299}), concat({0x02, 0x2C, 0x01, 0, 0}, 37, {0x08}),
         "AiwBAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACA=="},
    };
    engine::log::Capture log;
    for (const auto& [name, flags, bytes, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine::decodeBase64(encodeBoolArray(flags)), bytes);
        EXPECT_EQ(encodeBoolArray(flags), text);
        EXPECT_EQ(decodeBoolArray(text, "levelControl"), flags);
    }
    EXPECT_TRUE(log.lines().empty());
}

// These values count as readable, so nothing may be logged. The last holds 40 42 0F 00, which is
// 1,000,000, the largest count accepted without the bytes to back it.
TEST(BoolArrayEncoding, ReadsCountsThatDisagreeWithTheStoredBytes) {
    struct Case {
        const char* name;
        std::string text;
        Flags expected;
    };
    const std::vector<Case> cases = {
        // Bits past the count are ignored.
        {"count 3 over a full byte", "AgMAAAD/", Flags(3, true)},
        // Flags the bytes lack read false.
        {"count 20 over one byte", "AhQAAAD/", [] { Flags f(20, false); for (int i = 0; i < 8; ++i) f[i] = true; return f; }()},
        {"largest count without bytes", "AkBCDwA=", Flags(1'000'000, false)},
    };
    engine::log::Capture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBoolArray(c.text, "levelControl"), c.expected);
    }
    EXPECT_TRUE(log.lines().empty());
}

class StoredValues : public testing::Test {
protected:
    // The directory must be declared before the store: members are destroyed in reverse, so the
    // store is released before its directory goes.
    test::TempDir m_dir;
    std::unique_ptr<engine::platform::SettingsStore> m_store = engine::platform::SettingsStore::open(m_dir / "settings.db");
};

TEST_F(StoredValues, AbsentArrayGivesTheDefaultAndAPresentOneItsOwnSize) {
    using namespace game::core;
    // For a missing key the default fills the requested number of flags, and a negative number
    // gives none.
    EXPECT_EQ(getBoolArray(*m_store, kLevelControl, kLevelControlDefault, kLevelCount), Flags(36, false));
    EXPECT_EQ(getBoolArray(*m_store, kSniperBought, true, kSniperCount), Flags(5, true));
    EXPECT_EQ(getBoolArray(*m_store, kSniperBought, true, -3), Flags());

    // Forty flags against a requested 36 show that a stored array keeps its own length.
    const Flags forty = flagsWith(40, {0, 1, 7, 8, 31, 39});
    EXPECT_TRUE(setBoolArray(*m_store, kLevelControl, forty));
    EXPECT_EQ(m_store->getString(kLevelControl), encodeBoolArray(forty));
    EXPECT_EQ(getBoolArray(*m_store, kLevelControl, false, kLevelCount), forty);

    // The second store is opened before the assignment releases the first, so the flags must
    // already be readable from the file by then.
    m_store = engine::platform::SettingsStore::open(m_dir / "settings.db");
    EXPECT_EQ(getBoolArray(*m_store, kLevelControl, false, kLevelCount), forty);
}

// The length is judged before the type: three or four bytes are corrupt even with a valid type
// byte, while five zero bytes are long enough to be called the wrong type. The count in "AkFCDwA="
// is 1,000,001, one more than the limit.
TEST_F(StoredValues, CorruptArrayLogsOneExactLineAndReadsEmpty) {
    struct Case {
        const char* name;
        std::string stored;
        std::string line;
    };
    const std::string corrupt = "Corrupt preference file for levelControl";
    const std::string wrongType = "levelControl is not a boolean array";
    const std::vector<Case> cases = {
        {"empty text", "", corrupt},
        {"three bytes", "AgAA", corrupt},
        {"four bytes", "AgAAAA==", corrupt},
        {"not Base64", "AiQAAAAB!AAAAA==", corrupt},
        {"Base64 without padding", "AiQAAAABAAAAAA", corrupt},
        {"negative count", "Av////8=", corrupt},
        {"count far past its bytes", "Av///3//", corrupt},
        {"one past the unstored bound", "AkFCDwA=", corrupt},
        {"type byte 1", "AQUAAAAL", wrongType},
        {"type byte 0 on a short count", "AAAAAAA=", wrongType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_store->setString(game::core::kLevelControl, c.stored);
        engine::log::Capture log;
        // With a default of true and 36 flags requested, falling back to the default would show up
        // as 36 set flags instead of none.
        EXPECT_EQ(game::core::getBoolArray(*m_store, game::core::kLevelControl, true, 36), Flags());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].level, engine::log::Level::Error);
    }
}

// A key that holds another kind of value is present, so it is reported as corrupt and does not get
// the default.
TEST_F(StoredValues, ArrayKeyHoldingAnIntIsCorrupt) {
    m_store->setInt(game::core::kSniperBought, 7);
    engine::log::Capture log;
    EXPECT_EQ(game::core::getBoolArray(*m_store, game::core::kSniperBought, false, 5), Flags());
    EXPECT_EQ(log.count("Corrupt preference file for sniperAlinmismi"), 1);
}

TEST_F(StoredValues, BoolIsTrueOnlyForTheStoredIntOne) {
    using namespace game::core;
    EXPECT_TRUE(getBool(*m_store, kGameSound, kGameSoundDefault));
    EXPECT_FALSE(getBool(*m_store, kGameSound, false));

    EXPECT_TRUE(setBool(*m_store, kGameSound, false));
    // The fallback of -1 is never written by setBool, so reading 0 proves that an int was stored.
    EXPECT_EQ(m_store->getInt(kGameSound, -1), 0);
    EXPECT_FALSE(getBool(*m_store, kGameSound, true));
    EXPECT_TRUE(setBool(*m_store, kGameSound, true));
    EXPECT_EQ(m_store->getInt(kGameSound, -1), 1);
    EXPECT_TRUE(getBool(*m_store, kGameSound, false));

    // The default is true throughout, so each false must come from the stored value. The text "1"
    // and the float 1.0 fail as well: the type has to match, not just the number.
    for (std::int32_t stored : {2, -1, 0, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(stored);
        m_store->setInt(kGameSound, stored);
        EXPECT_FALSE(getBool(*m_store, kGameSound, true));
    }
    m_store->setString(kGameSound, "1");
    EXPECT_FALSE(getBool(*m_store, kGameSound, true));
    m_store->setFloat(kGameSound, 1.0f);
    EXPECT_FALSE(getBool(*m_store, kGameSound, true));
}

} // namespace
