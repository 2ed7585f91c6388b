#pragma once

// The house's include rules, read from a text file (tools/includecheck/include-rules.txt) so
// that a new folder or library is one line there, not a change to the checker.

#include <string>
#include <string_view>
#include <vector>

namespace includecheck {

/// A folder of the repository and the folders whose headers its files may include (besides
/// their own). Folder names are paths from the repository root without a trailing slash; a
/// name covers the folders below it ("engine" covers "engine/core").
struct FolderRule {
    std::string folder;
    std::vector<std::string> mayInclude;
    int line = 0;
};

/// Headers from outside the repository (#include <...>) and the folders that may include them.
/// A pattern is a file name ("SDL.h"), a leading path ending in '/' ("AL/") or a prefix ending
/// in '*' ("bt*"). A private library stays out of every header except those in an internal/
/// folder: its types never show in a module's public headers.
struct LibraryRule {
    std::vector<std::string> patterns;
    std::vector<std::string> folders;
    bool isPrivate = false;
    int line = 0;
};

struct Rules {
    std::vector<FolderRule> folders;
    std::vector<LibraryRule> libraries;
    /// Folders the check leaves alone (test fixtures that break the rules on purpose).
    std::vector<std::string> skipped;
};

struct ParsedRules {
    Rules rules;
    /// "FILE:LINE: what is wrong", one per bad line; the rules are unusable when not empty.
    std::vector<std::string> errors;
};

ParsedRules parseRules(std::string_view text, std::string_view fileName);

/// True when `path` is `folder` or lies below it.
bool isWithin(std::string_view path, std::string_view folder);

} // namespace includecheck
