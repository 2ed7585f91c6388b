/*
 * Checks the table of Chinese and English interface texts against a tab-separated fixture, then
 * the lookups over it. Rows are numbered from 0; in each row column 0 holds the version, column 1
 * the Chinese side and column 2 the English side. The lookup cases go through findRow and
 * translate together, because a text without a row gives -1 from the first and comes back
 * unchanged from the second.
 */
#include "game/localisation/LanguageConfig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::localisation::LanguageConfig;

// One fixture line: row number, version, Chinese and English, separated by tabs.
struct ListedRow {
    int row;
    std::string version, chinese, english;
};

// The rows as the screens' authors listed them, kept as data beside the tests.
std::vector<ListedRow> listedRows() {
    std::ifstream in(test::fixturePath("localisation/language-table.tsv"), std::ios::binary);
    // The ASSERT macros return without a value, so they cannot stand in a function that returns
    // rows. A missing file yields no rows, and the caller's size check then ends the test.
    EXPECT_TRUE(in) << "tests/fixtures/localisation/language-table.tsv is missing";
    std::vector<ListedRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        ListedRow r;
        std::string number;
        // A line with too few tabs leaves the later fields empty and shows up as a mismatch in the
        // comparison. A first cell that does not start with a number makes std::stoi throw, which
        // fails the test.
        std::getline(cells, number, '\t');
        std::getline(cells, r.version, '\t');
        std::getline(cells, r.chinese, '\t');
        std::getline(cells, r.english, '\t');
        r.row = std::stoi(number);
        rows.push_back(r);
    }
    return rows;
}

TEST(LanguageConfig, holdsExactlyTheListedRowsInOrder) {
    const auto rows = listedRows();
    // Both sizes are fixed before the loop, so the index is valid on either side.
    ASSERT_EQ(rows.size(), 155u);
    ASSERT_EQ(LanguageConfig::languageArray.size(), 155u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // The fixture's own number must match its position. A dropped or swapped line stops the
        // test here instead of making the rows after it look wrong.
        ASSERT_EQ(rows[i].row, static_cast<int>(i));
        const auto& held = LanguageConfig::languageArray[i];
        EXPECT_EQ(held[0], "1.0");
        EXPECT_EQ(held[0], rows[i].version);
        EXPECT_EQ(held[1], rows[i].chinese);
        EXPECT_EQ(held[2], rows[i].english);
    }
    EXPECT_TRUE(LanguageConfig::arlarr.empty());
}

TEST(LanguageConfig, keepsItsIrregularRowsAndSevenDistinctCharacterNames) {
    const auto& t = LanguageConfig::languageArray;
    EXPECT_EQ(t[29][1], "BG");
    EXPECT_EQ(t[29][2], "加载");
    EXPECT_EQ(t[45][1], "伤害");
    EXPECT_EQ(t[45][2], "Busines Man");
    EXPECT_EQ(t[65][2], "Rare Rainbow Niper");
    EXPECT_EQ(t[88][2], "Rainbow Shottgun");
    EXPECT_EQ(t[104][2], "Womam Classic");
    std::set<std::string_view> chinese, english;
    // Rows 18 to 24 are seven rows, so a set of seven means that no name repeats on that side.
    for (std::size_t row = 18; row <= 24; ++row) {
        EXPECT_FALSE(t[row][1].empty());
        EXPECT_FALSE(t[row][2].empty());
        chinese.insert(t[row][1]);
        english.insert(t[row][2]);
    }
    EXPECT_EQ(chinese.size(), 7u);
    EXPECT_EQ(english.size(), 7u);
}

struct LookupCase {
    std::string text;
    int from;
    int row;              // the first row that matches, -1 none
    std::string expected; // the text in the other language
};

TEST(LanguageConfig, takesTheFirstMatchingRowExactly) {
    const int zh = LanguageConfig::kChinese, en = LanguageConfig::kEnglish;
    const std::vector<LookupCase> cases = {
        // Texts listed more than once resolve to their first row, from either side.
        {"树叶伪装", zh, 0, "Leaf camouflage"},
        {"军人", zh, 3, "Soldier Man"},
        {"女战士", zh, 4, "Soldier Woman"},
        {"基层士兵", zh, 5, "Basic Soldier"},
        {"简单", zh, 7, "Easy Room"},
        {"休闲布", zh, 51, "Casual Cloth"},
        {"彩虹猎枪", zh, 67, "Rainbolt Shotgun"},
        {"平底锅", zh, 91, "Pan"},
        {"无", zh, 108, "None"},
        {"帽子", zh, 135, "Work Hat"},
        {"海盗", zh, 145, "Pirate"},
        {"Leaf camouflage", en, 0, "树叶伪装"},
        {"Soldier Man", en, 3, "军人"},
        {"Soldier Woman", en, 4, "女战士"},
        {"Basic Soldier", en, 5, "基层士兵"},
        {"Top Girl", en, 6, "时尚女孩"},
        {"Pistol", en, 17, "手枪"},
        {"Casual Cloth", en, 51, "休闲布"},
        {"Pan", en, 91, "平底锅"},
        {"None", en, 108, "无"},
        {"Pirate", en, 145, "海盗"},
        // Exact, case-sensitive, untrimmed.
        {"PAUSE", en, 25, "暂停"},
        {"Pause", en, -1, "Pause"},
        {" PAUSE", en, -1, " PAUSE"},
        {"暂停 ", zh, -1, "暂停 "},
        {"", en, -1, ""},
        {"", zh, -1, ""},
        {"42", en, -1, "42"},
        {"1.0", zh, -1, "1.0"},
        // The loading row reads "BG" on the Chinese side and "加载" on the English one.
        {"BG", zh, 29, "加载"},
        {"加载", zh, -1, "加载"},
        {"加载", en, 29, "BG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\" from column " + std::to_string(c.from));
        EXPECT_EQ(LanguageConfig::findRow(c.text, c.from), c.row);
        // The target is the column opposite the source. "PAUSE" from English finds row 25 and
        // gives "暂停", while "Pause" finds no row and returns as it came.
        EXPECT_EQ(LanguageConfig::translate(c.text, c.from, c.from == zh ? en : zh), c.expected);
    }
}

TEST(LanguageConfig, refusesColumnsThatAreNotALanguage) {
    // "1.0" does stand in column 0 of the table, so the -1 shows that the column is refused, not
    // that the text is absent.
    EXPECT_EQ(LanguageConfig::findRow("1.0", 0), -1);
    EXPECT_EQ(LanguageConfig::findRow("暂停", 3), -1);
    // "暂停" has a row, so getting it back unchanged is due to the target: column 0 is no language,
    // and in the next call source and target are the same.
    EXPECT_EQ(LanguageConfig::translate("暂停", 1, 0), "暂停");
    EXPECT_EQ(LanguageConfig::translate("暂停", 1, 1), "暂停");
}

} // namespace
