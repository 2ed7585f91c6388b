/*
 * Appends lines to, and removes, files directly inside the data folder. Both operations check the
 * name before building a path from it, and report failure through the log and a false result.
 */
#include "engine/platform/DataFile.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine::platform::dataFile {

namespace fs = std::filesystem;

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 4 keeps the NUL and the colon in the set; a plain literal would end
    // at the NUL.
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

namespace {

bool refuse(std::string_view name) {
    if (isPlainName(name)) return false;
    log::error(cat("data file \"", name, "\": not a plain file name; nothing written outside the data folder"));
    return true;
}

} // namespace

bool appendLine(std::string_view name, std::string_view text) {
    if (refuse(name)) return false;
    const fs::path file = dataFolder() / fs::path(std::u8string(name.begin(), name.end()));
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.put('\n');
        // Flushing here brings a failed disk write into the stream state, where the check below
        // catches it together with a failed open.
        out.flush();
    }
    if (!out) {
        log::error(cat("data file ", file.string(), ": cannot append a line"));
        return false;
    }
    return true;
}

bool remove(std::string_view name) {
    if (refuse(name)) return false;
    const fs::path file = dataFolder() / fs::path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    fs::remove(file, error);
    // A missing file sets no error, so removing it counts as success.
    if (error) {
        log::error(cat("data file ", file.string(), ": cannot remove it: ", error.message()));
        return false;
    }
    return true;
}

} // namespace engine::platform::dataFile
