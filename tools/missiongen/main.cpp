// missiongen LEVELS.tsv OUT.json [--levels FIRST-LAST]: builds the mission scene from the level
// table. With --levels only those levels get their content (the others are bare roots), a small
// scene for tests that play a few levels. Exits 1 (after naming every bad row and field) when the
// table is unsound, 2 on wrong usage.
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"
#include "tools/missiongen/SceneFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace {

/// "FIRST-LAST" with 1 <= FIRST <= LAST <= 36, else nothing.
std::optional<missiongen::LevelRange> parseRange(std::string_view text) {
    missiongen::LevelRange range;
    const char* end = text.data() + text.size();
    auto [dash, error] = std::from_chars(text.data(), end, range.first);
    if (error != std::errc() || dash == end || *dash != '-') return std::nullopt;
    auto [last, error2] = std::from_chars(dash + 1, end, range.last);
    if (error2 != std::errc() || last != end) return std::nullopt;
    if (range.first < 1 || range.first > range.last || range.last > 36) return std::nullopt;
    return range;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<missiongen::LevelRange> full = missiongen::LevelRange{};
    if (argc == 5 && std::string_view(argv[3]) == "--levels") full = parseRange(argv[4]);
    if ((argc != 3 && argc != 5) || !full) {
        std::fprintf(stderr, "usage: missiongen LEVELS.tsv OUT.json [--levels FIRST-LAST] (levels 1..36)\n");
        return 2;
    }
    const missiongen::LevelTable table = missiongen::readLevelTable(argv[1]);
    if (!table.errors.empty()) {
        for (const std::string& e : table.errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "missiongen: %zu problem(s); no scene written\n", table.errors.size());
        return 1;
    }
    const std::filesystem::path out = argv[2];
    // Unindented: the game parses every byte of it at each mission start.
    if (!missiongen::writeSceneFile(missiongen::missionScene(table.rows, *full), out, "missiongen", -1)) return 1;
    std::printf("missiongen: %s written (%zu levels)\n", out.c_str(), table.rows.size());
    return 0;
}
