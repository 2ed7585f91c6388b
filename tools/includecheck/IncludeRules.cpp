/*
 * Turns the text of the rules file into folder, library and skip rules, and supplies the path test
 * the checker uses with them. parseRules takes one line at a time, cuts off its comment, splits it
 * at the first colon and lets the first word choose the kind of rule. A bad line adds errors and
 * no rule, and reading goes on, so one run shows the mistakes of the whole file.
 */
#include "tools/includecheck/IncludeRules.h"

#include <sstream>

namespace includecheck {

namespace {

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A trailing slash has to be refused because isWithin looks for the slash after the name:
// "engine/" would not hold engine/core/Log.h. The test for empty comes first, as front() and
// back() need a character.
bool isFolderName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.back() != '/' && name.find("..") == std::string::npos;
}

} // namespace

// The character after the match must be a slash, so engine/core holds engine/core/Log.h but not
// engine/corelib/A.h.
bool isWithin(std::string_view path, std::string_view folder) {
    if (path.size() < folder.size() || path.substr(0, folder.size()) != folder) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

ParsedRules parseRules(std::string_view text, std::string_view fileName) {
    ParsedRules parsed;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto error = [&](const std::string& what) {
            parsed.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what);
        };
        const auto colon = line.find(':');
        const std::vector<std::string> head = words(line.substr(0, colon));
        if (head.empty()) continue;
        const std::vector<std::string> tail =
            colon == std::string::npos ? std::vector<std::string>{} : words(line.substr(colon + 1));
        const std::string& kind = head.front();
        if (kind == "skip") {
            if (head.size() != 2 || colon != std::string::npos || !isFolderName(head[1])) {
                error("expected \"skip FOLDER\"");
                continue;
            }
            parsed.rules.skipped.push_back(head[1]);
        } else if (kind == "folder") {
            // The colon is required even with nothing after it: "folder engine/core :" is valid
            // and permits no other folder.
            if (head.size() != 2 || colon == std::string::npos || !isFolderName(head[1])) {
                error("expected \"folder FOLDER : FOLDERS IT MAY INCLUDE\"");
                continue;
            }
            // Noted rather than left at once, so that each bad target on the line is reported.
            bool sound = true;
            for (const std::string& target : tail)
                if (!isFolderName(target)) {
                    error("\"" + target + "\" is no folder name (a path from the repository root)");
                    sound = false;
                }
            // Two rules of the same name would tie in length when the most specific folder is
            // looked for.
            for (const FolderRule& other : parsed.rules.folders)
                if (other.folder == head[1]) {
                    error("folder " + head[1] + " is already ruled on line " + std::to_string(other.line));
                    sound = false;
                }
            if (sound) parsed.rules.folders.push_back({head[1], tail, lineNumber});
        } else if (kind == "library") {
            // "library AL/ bt* : engine/audio private" gives the patterns AL/ and bt*, the folder
            // engine/audio and isPrivate set.
            LibraryRule rule{{head.begin() + 1, head.end()}, tail, false, lineNumber};
            if (!rule.folders.empty() && rule.folders.back() == "private") {
                rule.isPrivate = true;
                rule.folders.pop_back();
            }
            // Tested after "private" is taken off, so a line with that word alone behind the colon
            // is refused for naming no folder.
            if (rule.patterns.empty() || colon == std::string::npos || rule.folders.empty()) {
                error("expected \"library HEADERS : FOLDERS THAT MAY INCLUDE THEM [private]\"");
                continue;
            }
            parsed.rules.libraries.push_back(std::move(rule));
        } else {
            error("unknown rule \"" + kind + "\" (expected folder, library or skip)");
        }
    }
    return parsed;
}

} // namespace includecheck
