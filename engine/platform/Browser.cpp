/*
 * Opens web addresses by starting xdg-open as a child process. open() checks the address and
 * records the process id, reap() collects finished children without blocking, and waitAll() blocks
 * for the rest and counts failures. A finished child stays in the process table until one of them
 * collects it.
 */
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine::platform {

namespace {
// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool Browser::acceptable(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() <= rest || url.size() > 8192) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative without this cast and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

Browser::~Browser() { reap(); }

bool Browser::open(std::string_view url) {
    reap();
    if (!acceptable(url)) {
        log::error(cat("browser: refused to open \"", url.substr(0, 200), "\": only http and https addresses are opened"));
        return false;
    }
    // A string_view need not end in a null, which argv requires.
    const std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::error(cat("browser: cannot start xdg-open for ", address, ": ", std::strerror(rc)));
        return false;
    }
    m_children.push_back(pid);
    log::info(cat("browser: opening ", address));
    return true;
}

void Browser::reap() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // Zero means still running, so the id is kept; ECHILD means there is no such child left to
        // wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

int Browser::waitAll() {
    int failed = 0;
    for (pid_t pid : m_children) {
        int status = 0;
        // Death by a signal counts as a failure too; children that reap() already removed are not
        // counted.
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failed;
    }
    m_children.clear();
    return failed;
}

} // namespace engine::platform
