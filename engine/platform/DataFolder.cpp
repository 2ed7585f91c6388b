#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine::platform {

namespace {

const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeFolder() {
    if (const char* home = nonEmptyEnv("HOME")) return home;
    // Services and some launchers start us without HOME; the account database still knows it.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

std::filesystem::path chooseFolder() {
    if (const char* dir = nonEmptyEnv("SNIPER_DATA_DIR")) return dir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would depend on the working folder.
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "sniper";
    }
    return homeFolder() / ".local" / "share" / "sniper";
}

} // namespace

std::filesystem::path dataFolder() {
    std::filesystem::path folder = chooseFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) log::error(cat("Cannot create the data folder ", folder.string(), ": ", ec.message()));
    return folder;
}

std::filesystem::path settingsFilePath() { return dataFolder() / "settings.db"; }

} // namespace engine::platform
