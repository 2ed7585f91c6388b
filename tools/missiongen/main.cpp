// missiongen LEVELS.tsv OUT.json [--levels FIRST-LAST]: builds the mission scene from the level
// table. With --levels only those levels get their content (the others are bare roots), a small
// scene for tests that play a few levels. Exits 1 (after naming every bad row and field) when the
// table is unsound, 2 on wrong usage.
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

/// Every number the game reads from a scene is a float: written as the shortest decimal that
/// reads back as the same float (0.3, not 0.30000001192092896), the file is a third the size and
/// loads that much faster.
void shortenNumbers(missiongen::Json& json) {
    if (json.is_number_float()) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(json.get<double>())).ptr;
        *end = '\0';
        json = std::strtod(text, nullptr);
    } else if (json.is_structured()) {
        for (missiongen::Json& child : json) shortenNumbers(child);
    }
}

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
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed run never leaves half a scene.
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        missiongen::Json scene = missiongen::missionScene(table.rows, *full);
        shortenNumbers(scene);
        // Unindented: the game parses every byte of it at each mission start.
        file << scene.dump() << '\n';
        if (!file.good()) {
            std::fprintf(stderr, "missiongen: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "missiongen: cannot replace %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("missiongen: %s written (%zu levels)\n", out.c_str(), table.rows.size());
    return 0;
}
