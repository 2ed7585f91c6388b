#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

/// What became of a file that was moved out of the way.
struct SetAside {
    /// The file's new name; empty when it could not be moved at all.
    std::filesystem::path newName;
    /// Empty when the file and all its side files were moved.
    std::string error;
};

/// Moves a damaged database file, with its -wal, -shm and -journal side files, to the first free
/// `<name>.corrupt-YYYYMMDD-HHMMSS` (UTC; ".2", ".3", ... when taken) in the same folder. It never
/// replaces an existing file, so an earlier set-aside copy is never lost. Main thread only.
SetAside setAside(const std::filesystem::path& file);

/// True when something (a file, a folder, even a dangling link) is at `path`.
bool existsOrDangling(const std::filesystem::path& path);

} // namespace engine::platform
