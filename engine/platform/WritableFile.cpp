/*
 * Tries the reasons a write could fail one after the other, the path itself before its folder, and
 * returns the first that holds.
 */
#include "engine/platform/WritableFile.h"

#include <unistd.h>

namespace engine::platform {

std::string whyNotWritable(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "is a folder";
    // A bare name such as "save.dat" has no parent part, so the current folder is checked.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error)) return "its folder \"" + folder.string() + "\" does not exist";
    if (std::filesystem::exists(path, error)) {
        if (::access(path.c_str(), W_OK) != 0) return "the file may not be written";
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "its folder \"" + folder.string() + "\" may not be written";
    }
    return {};
}

} // namespace engine::platform
