/*
 * Shortens the scene's numbers, dumps it to a ".partial" file and renames that over the target; a
 * failed write ends the call before the target is touched.
 */
#include "tools/missiongen/SceneFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace missiongen {

namespace {

// Works in place through the whole tree. 0.3f held as the double 0.30000001192092896 is printed as
// "0.3" and parsed back to the double 0.3, which dump() then prints just as short.
void shortenNumbers(Json& json) {
    if (json.is_number_float()) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(json.get<double>())).ptr;
        *end = '\0';
        json = std::strtod(text, nullptr);
    } else if (json.is_structured()) {
        for (Json& child : json) shortenNumbers(child);
    }
}

} // namespace

bool writeSceneFile(Json scene, const std::filesystem::path& out, std::string_view tool, int indent) {
    std::error_code ec;
    // A failure here shows up below: the stream can't open, and the check after the dump reports
    // it.
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    const std::filesystem::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        shortenNumbers(scene);
        file << scene.dump(indent) << '\n';
        if (!file.good()) {
            std::fprintf(stderr, "%.*s: cannot write %s\n", static_cast<int>(tool.size()), tool.data(),
                         partial.c_str());
            return false;
        }
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "%.*s: cannot replace %s: %s\n", static_cast<int>(tool.size()), tool.data(), out.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace missiongen
