#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using missiongen::parseLevelTable;

const char* kHeader = "level ground cover buildings gate startX startZ palette\n";

std::string row(int level, const std::string& cover = "8", const std::string& palette = "grass",
                const std::string& startX = "0") {
    std::ostringstream out;
    out << level << " 160 " << cover << " 2 0 " << startX << " -50 " << palette << "\n";
    return out.str();
}

std::string fullTable() {
    std::string text = std::string("# comment line\n") + kHeader;
    for (int level = 1; level <= 36; ++level) text += row(level);
    return text;
}

TEST(LevelTable, AFullTableReadsEveryRow) {
    const auto table = parseLevelTable(fullTable(), "levels.tsv");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.rows.size(), 36u);
    EXPECT_EQ(table.rows[35].level, 36);
    EXPECT_FLOAT_EQ(table.rows[0].startZ, -50.0f);
}

TEST(LevelTable, BadRowsAreNamedByRowAndField) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {kHeader + row(1) + row(2, "many"), "levels.tsv: row 3 (level 2): field cover: expected a whole number 0..200, found \"many\""},
        {kHeader + row(1) + row(2, "-1"), "row 3 (level 2): field cover"},
        {kHeader + row(1) + row(2, "8", "jungle"), "row 3 (level 2): field palette: expected grass, desert, snow, urban or dusk"},
        {kHeader + row(1) + row(2, "8", "grass", "90"), "row 3 (level 2): field startX: expected a number -78..78"},
        {kHeader + row(1) + row(3), "row 3 (level 3): field level: expected level 2 here"},
        {kHeader + row(1) + row(37), "row 3: field level: expected a whole number 1..36, found \"37\""},
        {kHeader + row(1) + "2 160 8\n", "row 3: field (all): expected 8 values, found 3"},
        {"level ground cover\n" + row(1), "row 1: column buildings is missing from the header"},
        {kHeader + row(1), "levels.tsv: expected 36 level rows, found 1"},
        {"# nothing\n", "levels.tsv: no header row"},
    };
    for (const auto& c : cases) {
        const auto table = parseLevelTable(c.text, "levels.tsv");
        ASSERT_FALSE(table.errors.empty()) << c.error;
        EXPECT_NE(table.errors.front().find(c.error), std::string::npos) << table.errors.front();
    }
}

TEST(LevelTable, TheSceneHoldsEveryLevelRootInOrder) {
    const auto table = parseLevelTable(fullTable(), "levels.tsv");
    const missiongen::Json scene = missiongen::missionScene(table.rows);
    const missiongen::Json* levels = nullptr;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Levels") levels = &object;
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ((*levels)["children"].size(), 36u);
    for (int i = 0; i < 36; ++i) {
        const auto& root = (*levels)["children"][static_cast<std::size_t>(i)];
        EXPECT_EQ(root["active"], false);
        EXPECT_EQ(root["children"][0]["name"], "StartPoint") << i;
    }
}

} // namespace
