#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

/// Why a new file could not be written at `path`, or empty when it can: its folder must exist
/// and take new files, and a file already there must be a writable file, not a folder. Looks
/// only; nothing is created.
std::string whyNotWritable(const std::filesystem::path& path);

} // namespace engine::platform
