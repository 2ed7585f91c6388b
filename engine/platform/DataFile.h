#pragma once

#include <string_view>

namespace engine::platform {

/// Small text files the game keeps beside the player's data (dataFolder()), named by a plain
/// file name: a name holding a path separator, "..", a NUL or nothing at all is refused with a
/// log line, so nothing is written outside that folder. Main thread only.
namespace dataFile {
/// Appends `text` and a line break to the file `name`, creating it when missing. False, logged
/// with the file's path, when the name is refused or the write fails.
bool appendLine(std::string_view name, std::string_view text);
/// Removes the file `name` when it exists. False, logged, when the name is refused or the
/// file exists and cannot be removed.
bool remove(std::string_view name);
/// True when `name` is a file name these functions accept.
bool isPlainName(std::string_view name);
} // namespace dataFile

} // namespace engine::platform
