/*
 * Turns the text of a level table into checked rows, or into a list of problems worded for whoever
 * edits the table. The header line is read first and maps each column name to its position; each
 * later line is then split, parsed field by field and cross-checked against what its mission kind
 * needs. A problem does not stop the parse unless it is in the header, so one run reports faults
 * from many rows. All of them collect in the table's error list, which RowReader appends to by
 * reference. Rows are fit to use when that list is empty.
 */
#include "tools/missiongen/LevelTable.h"

#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/SoldierContent.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace missiongen {

namespace {

// Bounds the level field and sets the row count a full table must reach. The texts of several
// messages spell out 36 themselves, so they have to change along with it.
constexpr int kLevels = 36;

// Names the header must contain, in any order, since cells are looked up by name. The array size
// must match the list: a spare slot would be a null pointer handed to the header check.
const std::array<const char*, 19> kColumns{"level",   "ground",  "cover",   "buildings", "gate",
                                           "startX",  "startZ",  "palette", "difficulty", "soldiers",
                                           "near",    "far",     "spread",  "tankers",   "packets",
                                           "waves",   "wave",    "every",   "barrels"};

using game::core::MissionKind;

// Stream formatting drops trailing zeros, so 12.5 reads "12.5 m" where std::to_string would give
// "12.500000".
std::string metres(float m) {
    std::ostringstream out;
    out << m << " m";
    return out.str();
}

const std::map<std::string, Palette, std::less<>> kPalettes{
    {"grass", Palette::Grass}, {"desert", Palette::Desert}, {"snow", Palette::Snow},
    {"urban", Palette::Urban}, {"dusk", Palette::Dusk}};

// Runs of blanks count as one separator, so a cell cannot be left empty: a missing value shows up
// as a wrong field count. A carriage return is whitespace too, so Windows line endings vanish
// here.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}

/// Collects one row's problems under the row's name.
class RowReader {
public:
    // Keeps references to the file name and the error list, so both must outlive the reader; one
    // is made for each data line.
    RowReader(const std::string& file, int line, std::vector<std::string>& errors)
        : m_file(file), m_line(line), m_errors(errors) {}

    void setLevel(int level) { m_level = level; }

    // Builds messages such as "levels.txt: row 7 (level 3): field near: ...". The level part is
    // left out until setLevel has been called.
    void fail(std::string_view field, const std::string& what) {
        std::string where = m_file + ": row " + std::to_string(m_line);
        if (m_level > 0) where += " (level " + std::to_string(m_level) + ")";
        m_errors.push_back(where + ": field " + std::string(field) + ": " + what);
    }

    // The whole text must be consumed, so "12m" is refused although its digits parse. In that
    // case, or when the value is out of range, `out` still holds the parsed number; callers must
    // go by the result before relying on it.
    bool whole(std::string_view field, const std::string& text, int lo, int hi, int& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec != std::errc() || end != text.data() + text.size() || out < lo || out > hi) {
            fail(field, "expected a whole number " + std::to_string(lo) + ".." + std::to_string(hi) + ", found \"" +
                            text + "\"");
            return false;
        }
        return true;
    }

    bool number(std::string_view field, const std::string& text, float lo, float hi, float& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars accepts "nan" and "inf", and a NaN would slip through both range comparisons,
        // hence the isfinite test.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out) || out < lo || out > hi) {
            std::ostringstream range;
            range << lo << ".." << hi;
            fail(field, "expected a number " + range.str() + ", found \"" + text + "\"");
            return false;
        }
        return true;
    }

private:
    const std::string& m_file;
    int m_line;
    // 0 means the level is not known yet; valid levels start at 1.
    int m_level = 0;
    std::vector<std::string>& m_errors;
};

constexpr int kMaxSoldiers = 90;
constexpr int kMaxWaves = 12, kMaxWave = 15, kMaxBarrelPairs = 30;

/// What the mission kind asks of the row: enough soldiers to win, targets beyond the distance to
/// beat, tankers exactly where they are the objective.
void checkMission(RowReader& row, const LevelRow& r, bool soldiersOk, bool nearOk, bool tankersOk, bool wavesOk) {
    // Each group of checks runs when the fields it compares were parsed, so one mistyped number
    // does not bring a second, misleading complaint about the mission.
    const MissionKind kind = game::core::missionKind(r.level);
    const int objective = game::mission::gameDesc::objectiveFor(r.level);
    if (wavesOk) {
        if (kind != MissionKind::Squad && r.waves > 0)
            row.fail("waves", std::to_string(r.waves) + " spawn points in a " + game::core::missionKindName(kind) +
                                  "; only squad missions (levels 3, 7, .., 35) have them");
        if (r.waves > 0 && r.wave == 0)
            row.fail("wave", "0 soldiers a spawn point, but " + std::to_string(r.waves) + " spawn points");
        if (r.waves == 0 && r.wave > 0)
            row.fail("wave", std::to_string(r.wave) + " soldiers a spawn point, but no spawn points (waves 0)");
    }
    if (soldiersOk && wavesOk) {
        // For example 10 placed soldiers and 4 spawn points of 5 make 30, which meets an objective
        // of 30 but not one of 31.
        const int squad = r.soldiers + r.waves * r.wave;
        if (kind == MissionKind::Squad && squad < objective)
            row.fail("soldiers", "a squad of " + std::to_string(squad) +
                                     (r.waves > 0 ? " (" + std::to_string(r.soldiers) + " placed, " + std::to_string(r.waves) +
                                                        " x " + std::to_string(r.wave) + " from spawn points)"
                                                  : std::string()) +
                                     " is smaller than the " + std::to_string(objective) +
                                     " soldiers the objective asks to kill");
        if (kind == MissionKind::Distance && r.soldiers < 1)
            row.fail("soldiers", "a distance mission needs at least 1 target beyond the objective distance, found 0");
        if (kind == MissionKind::Leader && r.soldiers < 1)
            row.fail("soldiers", "a leader mission needs at least 1 guard besides the leader, found 0");
    }
    // A band starting exactly at the objective distance is refused as well.
    if (nearOk && kind == MissionKind::Distance && r.near <= static_cast<float>(objective))
        row.fail("near", metres(r.near) + " is not beyond the objective distance of " +
                             metres(static_cast<float>(objective)) + "; hits that near do not count");
    if (tankersOk) {
        if (kind == MissionKind::Tanker && r.tankers < objective)
            row.fail("tankers", "a tanker mission needs at least " + std::to_string(objective) +
                                    " tanker to destroy, found " + std::to_string(r.tankers));
        if (kind != MissionKind::Tanker && r.tankers > 0)
            row.fail("tankers", std::to_string(r.tankers) + " in a " + game::core::missionKindName(kind) +
                                    "; only tanker missions (levels 4, 8, .., 36) have tankers");
    }
}

} // namespace

LevelTable parseLevelTable(const std::string& text, const std::string& fileName) {
    LevelTable table;
    // Column name to field index. While it is empty the header has not been seen, so the next
    // non-blank line is taken as the header.
    std::map<std::string, std::size_t, std::less<>> column;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before comments and blank lines are skipped, so the reported row is the line
        // number an editor shows.
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> fields = splitFields(line);
        if (fields.empty()) continue;
        if (column.empty()) {
            // A repeated name overwrites its earlier index and leaves the map smaller than the
            // field list, which is how duplicates are found below. Unknown extra columns are
            // accepted and never read.
            for (std::size_t i = 0; i < fields.size(); ++i) column[fields[i]] = i;
            for (const char* name : kColumns)
                if (!column.contains(name))
                    table.errors.push_back(fileName + ": row " + std::to_string(lineNumber) + ": column " + name +
                                           " is missing from the header");
            if (column.size() != fields.size())
                table.errors.push_back(fileName + ": row " + std::to_string(lineNumber) + ": a column is named twice");
            // Without a complete header the lookups by name below would throw, so no data line is
            // tried.
            if (!table.errors.empty()) return table;
            continue;
        }

        RowReader row(fileName, lineNumber, table.errors);
        // With a value too many or too few there is no telling which column each one belongs to,
        // so none of them is parsed.
        if (fields.size() != column.size()) {
            row.fail("(all)", "expected " + std::to_string(column.size()) + " values, found " +
                                  std::to_string(fields.size()));
            continue;
        }
        // The header check guarantees the name and the count check the index, so neither lookup
        // can miss.
        auto value = [&](const char* name) -> const std::string& { return fields[column.at(name)]; };
        LevelRow r;
        // Lets the end of the loop tell whether this row added problems, whatever earlier rows
        // did.
        const std::size_t before = table.errors.size();
        const bool levelOk = row.whole("level", value("level"), 1, kLevels, r.level);
        if (levelOk) {
            row.setLevel(r.level);
            const int expected = static_cast<int>(table.rows.size()) + 1;
            if (r.level != expected)
                row.fail("level", "expected level " + std::to_string(expected) + " here (levels run 1..36 in order)");
        }
        const bool groundOk = row.number("ground", value("ground"), 40, 2000, r.ground);
        row.whole("cover", value("cover"), 0, 200, r.cover);
        row.whole("buildings", value("buildings"), 0, 50, r.buildings);
        int gate = 0;
        if (row.whole("gate", value("gate"), 0, 1, gate)) r.gate = gate == 1;
        // Keeps the start 2 m inside the edge: a ground of 100 allows -48 to 48.
        const float half = r.ground * 0.5f - 2.0f;
        row.number("startX", value("startX"), -half, half, r.startX);
        const bool startZOk = row.number("startZ", value("startZ"), -half, half, r.startZ);
        if (const auto p = kPalettes.find(value("palette")); p != kPalettes.end())
            r.palette = p->second;
        else
            row.fail("palette", "expected grass, desert, snow, urban or dusk, found \"" + value("palette") + "\"");
        const bool difficultyOk = row.whole("difficulty", value("difficulty"), 1, 4, r.difficulty);
        const bool soldiersOk = row.whole("soldiers", value("soldiers"), 0, kMaxSoldiers, r.soldiers);
        // Read as whole numbers although the row stores them as floats, so a fraction such as 40.5
        // is refused.
        int near = 0, far = 0;
        const bool nearOk = row.whole("near", value("near"), 1, 2000, near);
        const bool farOk = row.whole("far", value("far"), 1, 2000, far);
        r.near = static_cast<float>(near);
        r.far = static_cast<float>(far);
        int spread = 0;
        if (row.whole("spread", value("spread"), 5, 90, spread)) r.spread = static_cast<float>(spread);
        const bool tankersOk = row.whole("tankers", value("tankers"), 0, 5, r.tankers);
        row.whole("packets", value("packets"), 0, 10, r.packets);
        bool wavesOk = row.whole("waves", value("waves"), 0, kMaxWaves, r.waves);
        // The call stands before && so that `wave` is still parsed and reported when `waves` has
        // already failed.
        wavesOk = row.whole("wave", value("wave"), 0, kMaxWave, r.wave) && wavesOk;
        row.number("every", value("every"), 0.5f, 30.0f, r.every);
        row.whole("barrels", value("barrels"), 0, kMaxBarrelPairs, r.barrels);
        // The mission kind and objective follow from the level number, so without a valid one
        // there is nothing to compare with.
        if (levelOk) checkMission(row, r, soldiersOk, nearOk, tankersOk, wavesOk);
        // Posts must start outside the soldiers' detection radius plus a margin; a `near` exactly
        // at that limit passes.
        if (difficultyOk && nearOk && r.near < nearestPost(r.difficulty))
            row.fail("near", metres(r.near) + " puts soldiers' posts within reach of the start (difficulty " +
                                 std::to_string(r.difficulty) + " finds the player " +
                                 metres(detectionRadius(r.difficulty)) + " away; keep near at " +
                                 metres(nearestPost(r.difficulty)) + " or more)");
        if (nearOk && farOk && far < near)
            row.fail("far", metres(r.far) + " is nearer than near (" + metres(r.near) + ")");
        if (groundOk && startZOk && farOk && r.far > aheadToEdge(r))
            row.fail("far", metres(r.far) + " runs past the ground's edge (targets fit " + metres(aheadToEdge(r)) +
                                " ahead of this start)");
        // A faulty row leaves a placeholder with its expected number, so the count still advances:
        // after a bad level 5 the next row is expected to be 6, not 5 again.
        if (table.errors.size() == before) table.rows.push_back(r);
        else table.rows.push_back(LevelRow{.level = static_cast<int>(table.rows.size()) + 1});
    }
    // An empty or comment-only file ends here. The row count is judged when nothing else failed;
    // as levels then run in order from 1, a mismatch means the table stops early.
    if (column.empty()) table.errors.push_back(fileName + ": no header row");
    else if (table.errors.empty() && table.rows.size() != kLevels)
        table.errors.push_back(fileName + ": expected " + std::to_string(kLevels) + " level rows, found " +
                               std::to_string(table.rows.size()));
    return table;
}

// A ground of 200 with startZ -80 gives 100 - 3 + 80 = 177 m. This holds straight ahead; it takes
// no account of startX or of targets off to the side.
float aheadToEdge(const LevelRow& row) { return row.ground * 0.5f - kTargetEdgeMargin - row.startZ; }

LevelTable readLevelTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Gives the full path, unlike parse problems, which carry just the file name.
    if (!in) return LevelTable{{}, {file.string() + ": cannot be read"}};
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, but the text stays empty and
    // the parser reports the missing header.
    text << in.rdbuf();
    return parseLevelTable(text.str(), file.filename().string());
}

} // namespace missiongen
