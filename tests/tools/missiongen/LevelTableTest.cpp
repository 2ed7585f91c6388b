/*
 * Runs the level table reader on text built in memory and on the shipped table, then hands a full
 * set of rows to the scene builder. The helpers build on each other: valid() fills a row that
 * passes, line() and header() write cells in the order of kColumns, and tableUpTo() joins rows
 * from level 1 up and alters the last one. As the rows before it are valid, an error in such a
 * table comes from the altered row or from the table being too short.
 */
#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using game::core::MissionKind;
using missiongen::parseLevelTable;

// header() and line() both walk this list, which is what keeps a value under its own column name.
// A column added here needs a value in valid() too, or line() throws on the lookup.
const std::vector<std::string> kColumns{"level",  "ground", "cover",      "buildings", "gate", "startX", "startZ",
                                        "palette", "difficulty", "soldiers", "near",  "far",  "spread", "tankers", "packets",
                                        "waves",   "wave",   "every",      "barrels"};

// Writes the column names in order, leaving out `without` so that a test can ask what a missing
// column does. Names are parted by spaces while line() uses tabs, so the tests need the reader to
// take both.
std::string header(const std::string& without = {}) {
    std::string out;
    for (const std::string& c : kColumns)
        if (c != without) out += c + " ";
    return out + "\n";
}

/// One row's values by column; `valid(level)` gives a row the reader accepts.
using Row = std::map<std::string, std::string>;

Row valid(int level) {
    const MissionKind kind = game::core::missionKind(level);
    // Asked of the game's own rules so that the rows follow them: metres to beat in a distance
    // mission, soldiers to kill in a squad mission.
    const int objective = game::mission::gameDesc::objectiveFor(level);
    // Hits count only beyond the objective distance, so a distance mission's band starts 8 m past
    // it. Level 1 asks for 50 m and gets near 58 and far 78; level 29 asks for 85 m and gets 93
    // and 113. Other kinds get 30 and 50.
    const int near = kind == MissionKind::Distance ? objective + 8 : 30;
    return {{"level", std::to_string(level)},
            {"ground", "160"},
            {"cover", "8"},
            {"buildings", "2"},
            {"gate", "0"},
            {"startX", "0"},
            {"startZ", "-50"},
            {"palette", "grass"},
            {"difficulty", "1"},
            {"soldiers", std::to_string(kind == MissionKind::Squad ? objective : 3)},
            {"near", std::to_string(near)},
            {"far", std::to_string(near + 20)},
            {"spread", "35"},
            {"tankers", kind == MissionKind::Tanker ? "1" : "0"},
            {"packets", "0"},
            {"waves", "0"},
            {"wave", "0"},
            {"every", "3"},
            {"barrels", "0"}};
}

// Looks up each column with at(), so a row lacking one throws std::out_of_range instead of
// shifting the later values one place left.
std::string line(const Row& row) {
    std::string out;
    for (const std::string& c : kColumns) out += row.at(c) + "\t";
    return out + "\n";
}

/// Rows 1..`last`, the last one changed by `changes`.
std::string tableUpTo(int last, const Row& changes = {}) {
    // The header is row 1, so level n stands on row n + 1; that is why the errors below say "row 3
    // (level 2)".
    std::string text = header();
    for (int level = 1; level <= last; ++level) {
        Row row = valid(level);
        // Only the last row is altered. The keys in `changes` must be names from kColumns, because
        // line() writes no others and a misspelt one would leave the row valid.
        if (level == last)
            for (const auto& [column, value] : changes) row[column] = value;
        text += line(row);
    }
    return text;
}

TEST(LevelTable, AFullTableReadsEveryRow) {
    // The leading # line must be skipped, not taken for the header.
    const auto table = parseLevelTable("# comment line\n" + tableUpTo(36), "levels.tsv");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.rows.size(), 36u);
    // Rows are indexed from 0, so this is level 36, a tanker mission: valid() gives it one tanker
    // and the 30 to 50 m band.
    const auto& last = table.rows[35];
    EXPECT_EQ(last.level, 36);
    EXPECT_FLOAT_EQ(last.startZ, -50.0f);
    EXPECT_EQ(last.tankers, 1);
    EXPECT_FLOAT_EQ(last.near, 30.0f);
    EXPECT_FLOAT_EQ(last.far, 50.0f);
    // Level 35 is a squad mission, and valid() places as many soldiers as its objective asks to
    // kill.
    EXPECT_EQ(table.rows[34].soldiers, 45);
}

TEST(LevelTable, TheShippedTableReadsCleanAndRisesWithTheLevel) {
    const auto table = missiongen::readLevelTable(SNIPER_LEVEL_TABLE);
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.rows.size(), 36u);
    // Kinds repeat every four levels, so level 5 is held against level 1. Starting at 4 also keeps
    // the unsigned i - 4 from wrapping.
    for (std::size_t i = 4; i < table.rows.size(); ++i) {
        // The same kind of mission four levels on asks at least as much.
        const auto& before = table.rows[i - 4];
        const auto& now = table.rows[i];
        EXPECT_GE(now.difficulty, before.difficulty) << "level " << now.level;
        // Placed or sent by spawn points, the opposition only grows.
        EXPECT_GE(now.soldiers + now.waves * now.wave, before.soldiers + before.waves * before.wave) << "level " << now.level;
        // The far edge of the band may stay level or move out, but not come nearer.
        EXPECT_GE(now.far, before.far) << "level " << now.level;
    }
    // The checks above allow equal values all the way, so a table that never gets harder would
    // pass without this one.
    EXPECT_GT(table.rows[35].difficulty, table.rows[0].difficulty);
}

// Each case holds one mistake and must give exactly one error. Most tables here are far short of
// 36 rows, yet the row count is complained of only when the rows themselves read well, as in the
// plain tableUpTo(1). Likewise an unreadable far of "lots" must not bring a second complaint that
// far is nearer than near.
TEST(LevelTable, BadRowsAreNamedByRowAndField) {
    const struct {
        std::string text;
        // Compared whole, so any change to the reader's wording, ranges or row numbering has to be
        // made here as well.
        std::string error;
    } cases[] = {
        {tableUpTo(2, {{"cover", "many"}}), "levels.tsv: row 3 (level 2): field cover: expected a whole number 0..200, found \"many\""},
        {tableUpTo(2, {{"cover", "-1"}}), "levels.tsv: row 3 (level 2): field cover: expected a whole number 0..200, found \"-1\""},
        {tableUpTo(2, {{"palette", "jungle"}}),
         "levels.tsv: row 3 (level 2): field palette: expected grass, desert, snow, urban or dusk, found \"jungle\""},
        {tableUpTo(2, {{"startX", "90"}}), "levels.tsv: row 3 (level 2): field startX: expected a number -78..78, found \"90\""},
        {tableUpTo(2, {{"level", "6"}}), "levels.tsv: row 3 (level 6): field level: expected level 2 here (levels run 1..36 in order)"},
        {tableUpTo(2, {{"level", "37"}}), "levels.tsv: row 3: field level: expected a whole number 1..36, found \"37\""},
        {header() + line(valid(1)) + "2 160 8\n", "levels.tsv: row 3: field (all): expected 19 values, found 3"},
        {header("packets") + "1 160 8 2 0 0 -50 grass 1 3 58 78 35 0\n", "levels.tsv: row 1: column packets is missing from the header"},
        {tableUpTo(1), "levels.tsv: expected 36 level rows, found 1"},
        {"# nothing\n", "levels.tsv: no header row"},
        // What the player faces.
        {tableUpTo(2, {{"difficulty", "5"}}), "levels.tsv: row 3 (level 2): field difficulty: expected a whole number 1..4, found \"5\""},
        {tableUpTo(2, {{"difficulty", "0"}}), "levels.tsv: row 3 (level 2): field difficulty: expected a whole number 1..4, found \"0\""},
        {tableUpTo(3, {{"soldiers", "4"}}),
         "levels.tsv: row 4 (level 3): field soldiers: a squad of 4 is smaller than the 5 soldiers the objective asks to kill"},
        {tableUpTo(35, {{"soldiers", "44"}}),
         "levels.tsv: row 36 (level 35): field soldiers: a squad of 44 is smaller than the 45 soldiers the objective asks to kill"},
        {tableUpTo(1, {{"soldiers", "0"}}),
         "levels.tsv: row 2 (level 1): field soldiers: a distance mission needs at least 1 target beyond the objective distance, found 0"},
        {tableUpTo(2, {{"soldiers", "0"}}),
         "levels.tsv: row 3 (level 2): field soldiers: a leader mission needs at least 1 guard besides the leader, found 0"},
        {tableUpTo(1, {{"near", "50"}}),
         "levels.tsv: row 2 (level 1): field near: 50 m is not beyond the objective distance of 50 m; hits that near do not count"},
        {tableUpTo(29, {{"near", "80"}, {"difficulty", "4"}}),
         "levels.tsv: row 30 (level 29): field near: 80 m is not beyond the objective distance of 85 m; hits that near do not count"},
        {tableUpTo(2, {{"near", "30"}, {"difficulty", "4"}}),
         "levels.tsv: row 3 (level 2): field near: 30 m puts soldiers' posts within reach of the start (difficulty 4 finds the "
         "player 28 m away; keep near at 31 m or more)"},
        {tableUpTo(2, {{"near", "40"}, {"far", "35"}}), "levels.tsv: row 3 (level 2): field far: 35 m is nearer than near (40 m)"},
        {tableUpTo(1, {{"far", "128"}}),
         "levels.tsv: row 2 (level 1): field far: 128 m runs past the ground's edge (targets fit 127 m ahead of this start)"},
        {tableUpTo(1, {{"far", "lots"}}), "levels.tsv: row 2 (level 1): field far: expected a whole number 1..2000, found \"lots\""},
        {tableUpTo(3, {{"tankers", "1"}}),
         "levels.tsv: row 4 (level 3): field tankers: 1 in a squad mission; only tanker missions (levels 4, 8, .., 36) have tankers"},
        {tableUpTo(4, {{"tankers", "0"}}),
         "levels.tsv: row 5 (level 4): field tankers: a tanker mission needs at least 1 tanker to destroy, found 0"},
        {tableUpTo(36, {{"tankers", "0"}}),
         "levels.tsv: row 37 (level 36): field tankers: a tanker mission needs at least 1 tanker to destroy, found 0"},
        {tableUpTo(2, {{"spread", "120"}}), "levels.tsv: row 3 (level 2): field spread: expected a whole number 5..90, found \"120\""},
        {tableUpTo(2, {{"packets", "11"}}), "levels.tsv: row 3 (level 2): field packets: expected a whole number 0..10, found \"11\""},
        // Squads that arrive from spawn points, and barrels.
        {tableUpTo(2, {{"waves", "2"}, {"wave", "3"}}),
         "levels.tsv: row 3 (level 2): field waves: 2 spawn points in a leader mission; only squad missions (levels 3, 7, .., 35) "
         "have them"},
        {tableUpTo(3, {{"waves", "2"}}), "levels.tsv: row 4 (level 3): field wave: 0 soldiers a spawn point, but 2 spawn points"},
        {tableUpTo(3, {{"wave", "4"}}),
         "levels.tsv: row 4 (level 3): field wave: 4 soldiers a spawn point, but no spawn points (waves 0)"},
        {tableUpTo(35, {{"soldiers", "5"}, {"waves", "8"}, {"wave", "4"}}),
         "levels.tsv: row 36 (level 35): field soldiers: a squad of 37 (5 placed, 8 x 4 from spawn points) is smaller than the 45 "
         "soldiers the objective asks to kill"},
        {tableUpTo(3, {{"waves", "13"}, {"wave", "1"}}),
         "levels.tsv: row 4 (level 3): field waves: expected a whole number 0..12, found \"13\""},
        {tableUpTo(3, {{"every", "0"}}), "levels.tsv: row 4 (level 3): field every: expected a number 0.5..30, found \"0\""},
        {tableUpTo(2, {{"barrels", "31"}}), "levels.tsv: row 3 (level 2): field barrels: expected a whole number 0..30, found \"31\""},
    };
    for (const auto& c : cases) {
        const auto table = parseLevelTable(c.text, "levels.tsv");
        // Must stop on a wrong count, since front() below needs an error to exist. The message
        // names the case by its expected error and shows the first one found.
        ASSERT_EQ(table.errors.size(), 1u) << c.error << (table.errors.empty() ? "" : "\nfirst: " + table.errors.front());
        EXPECT_EQ(table.errors.front(), c.error);
    }
}

// A squad may come all from spawn points: the placed soldiers and the waves together make it.
TEST(LevelTable, ASquadMayArriveFromSpawnPoints) {
    // tableUpTo(35) alters level 35, the last squad mission, so level 36 is appended by hand to
    // complete the table. With nobody placed, 9 spawn points of 5 soldiers make 45, exactly what
    // the objective asks.
    const auto table =
        parseLevelTable(tableUpTo(35, {{"soldiers", "0"}, {"waves", "9"}, {"wave", "5"}, {"every", "2.5"}, {"barrels", "9"}}) +
                            line(valid(36)),
                        "levels.tsv");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    const auto& row = table.rows[34];
    EXPECT_EQ(row.waves, 9);
    EXPECT_EQ(row.wave, 5);
    // The interval takes fractions, unlike the whole-number columns around it.
    EXPECT_FLOAT_EQ(row.every, 2.5f);
    EXPECT_EQ(row.barrels, 9);
}

// Level 3 is a squad mission with 5 soldiers to kill, so 2 soldiers, 2 tankers and a far of 9
// against a near of 30 break three separate rules. The reader has to go on after the first.
TEST(LevelTable, EveryProblemOfARowIsListed) {
    const auto table =
        parseLevelTable(tableUpTo(3, {{"soldiers", "2"}, {"tankers", "2"}, {"far", "9"}}), "levels.tsv");
    // Fixes the count before the list is indexed. The order expected below is that of the checks,
    // not of the columns, where far stands before tankers.
    ASSERT_EQ(table.errors.size(), 3u);
    EXPECT_NE(table.errors[0].find("field soldiers: a squad of 2"), std::string::npos) << table.errors[0];
    EXPECT_NE(table.errors[1].find("field tankers: 2 in a squad mission"), std::string::npos) << table.errors[1];
    EXPECT_NE(table.errors[2].find("field far: 9 m is nearer than near (30 m)"), std::string::npos) << table.errors[2];
}

TEST(LevelTable, TheSceneHoldsEveryLevelRootInOrder) {
    const auto table = parseLevelTable(tableUpTo(36), "levels.tsv");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    const missiongen::Json scene = missiongen::missionScene(table.rows);
    // Points into `scene`, which therefore has to outlive it.
    const missiongen::Json* levels = nullptr;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Levels") levels = &object;
    ASSERT_NE(levels, nullptr);
    // Guards the indexing below: one child for each of the 36 rows.
    ASSERT_EQ((*levels)["children"].size(), 36u);
    for (int i = 0; i < 36; ++i) {
        const auto& root = (*levels)["children"][static_cast<std::size_t>(i)];
        // Every level root starts switched off, and its start point must be the first child, since
        // it is looked up by position here.
        EXPECT_EQ(root["active"], false);
        EXPECT_EQ(root["children"][0]["name"], "StartPoint") << i;
    }
}

} // namespace
