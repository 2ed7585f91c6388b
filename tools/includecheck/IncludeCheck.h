#pragma once

#include "tools/includecheck/IncludeRules.h"

#include <filesystem>
#include <string>
#include <vector>

namespace includecheck {

/// One source file: its path from the repository root ("engine/core/Log.h") and its text.
struct SourceFile {
    std::string path;
    std::string text;
};

struct Violation {
    std::string path;
    int line = 0;
    std::string message;
};

/// Every #include of `files` that breaks `rules`, in file and line order, then every circle of
/// folders that include each other (named at one include of the circle).
std::vector<Violation> checkIncludes(const Rules& rules, const std::vector<SourceFile>& files);

/// The folders the check reads: the first part of every ruled folder ("engine", "tests").
std::vector<std::string> scannedRoots(const Rules& rules);

/// True for the file kinds the check reads (.h, .hpp, .inl, .cpp, .cc, .c).
bool isSourceFile(const std::string& path);

/// Every source file under the scanned roots of the repository at `root`, by path.
std::vector<SourceFile> readSources(const std::filesystem::path& root, const Rules& rules);

} // namespace includecheck
