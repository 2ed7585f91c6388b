#include "engine/platform/SetAside.h"

#include "engine/core/Log.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <system_error>

namespace engine::platform {

namespace {

// Set-aside names tried per second before giving up.
constexpr int kMaxSetAsideTries = 1000;
constexpr std::array<std::string_view, 3> kSideFiles = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(std::filesystem::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// Renames without ever replacing an existing file; returns 0 or an errno value.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Without kernel help the check and the rename are two steps; only this game's main thread
    // sets files aside, so nothing can slip in between.
    if (existsOrDangling(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

} // namespace

bool existsOrDangling(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

SetAside setAside(const std::filesystem::path& file) {
    const std::string base = cat(file.string(), ".corrupt-", utcStamp());
    for (int attempt = 1; attempt <= kMaxSetAsideTries; ++attempt) {
        const std::filesystem::path target = attempt == 1 ? base : cat(base, ".", attempt);
        bool taken = existsOrDangling(target);
        for (std::string_view side : kSideFiles) taken = taken || existsOrDangling(withSuffix(target, side));
        if (taken) continue;
        if (const int err = renameNoReplace(file, target); err != 0) {
            if (err == EEXIST) continue;
            return {{}, cat("cannot rename it: ", std::strerror(err))};
        }
        // The side files go along under matching names, so the set-aside copy opens whole.
        for (std::string_view side : kSideFiles) {
            const auto from = withSuffix(file, side);
            if (!existsOrDangling(from)) continue;
            if (const int err = renameNoReplace(from, withSuffix(target, side)); err != 0) {
                return {target, cat("cannot rename ", from.string(), ": ", std::strerror(err))};
            }
        }
        return {target, {}};
    }
    return {{}, "every set-aside name is taken"};
}

} // namespace engine::platform
