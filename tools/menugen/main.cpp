// menugen OUT.json: builds the menu scene. Exits 1 when the file cannot be
// written, 2 on wrong usage.
#include "tools/menugen/MenuScene.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

/// Floats written as the shortest decimal that reads back as the same float, as the mission
/// scene's are: the game reads every number as a float.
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: menugen OUT.json\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed run never leaves half a scene.
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        missiongen::Json scene = menugen::menuScene();
        shortenNumbers(scene);
        file << scene.dump(1) << '\n';
        if (!file.good()) {
            std::fprintf(stderr, "menugen: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "menugen: cannot replace %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("menugen: %s written\n", out.c_str());
    return 0;
}
