#pragma once

// The launch benchmarks' clock: the game is started as a player would start it, and timed by the
// lines it logs, from outside the process.

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// Runs `command` (its error output joined to its output) and returns, for each of `marks`, the
/// seconds from the start to the first line that holds it; negative for a mark that never came,
/// and all negative when the command failed.
inline std::vector<double> secondsToLines(const std::string& command, std::initializer_list<std::string_view> marks) {
    std::vector<double> seconds(marks.size(), -1.0);
    const auto start = std::chrono::steady_clock::now();
    FILE* process = popen((command + " 2>&1").c_str(), "r");
    if (!process) return seconds;
    char line[4096];
    while (std::fgets(line, sizeof line, process)) {
        const std::string_view text(line);
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::size_t i = 0;
        for (std::string_view mark : marks) {
            if (seconds[i] < 0.0 && text.find(mark) != std::string_view::npos) seconds[i] = now;
            ++i;
        }
    }
    if (pclose(process) != 0) seconds.assign(marks.size(), -1.0);
    return seconds;
}

} // namespace bench
