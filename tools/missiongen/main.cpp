// missiongen LEVELS.tsv OUT.json: builds the mission scene from the level table. Exits 1 (after
// naming every bad row and field) when the table is unsound, 2 on wrong usage.
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: missiongen LEVELS.tsv OUT.json\n");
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
        missiongen::Json scene = missiongen::missionScene(table.rows);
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
