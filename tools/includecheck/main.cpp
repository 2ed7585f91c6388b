// includecheck ROOT [RULES]: reads every #include of the repository at ROOT and names each one
// that breaks the house's include rules (RULES, by default ROOT/tools/includecheck/include-rules.txt)
// as FILE:LINE: what is wrong. Exits 0 when every include keeps the rules, 1 when any breaks
// them, 2 on wrong usage or unreadable rules.
#include "tools/includecheck/IncludeCheck.h"
#include "tools/includecheck/IncludeRules.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: includecheck ROOT [RULES]\n");
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path rulesFile = argc == 3 ? fs::path(argv[2]) : root / "tools/includecheck/include-rules.txt";
    const auto text = readFile(rulesFile);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", rulesFile.string().c_str());
        return 2;
    }
    const includecheck::ParsedRules parsed = includecheck::parseRules(*text, rulesFile.string());
    for (const std::string& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!parsed.errors.empty()) return 2;

    const auto files = includecheck::readSources(root, parsed.rules);
    const auto violations = includecheck::checkIncludes(parsed.rules, files);
    for (const includecheck::Violation& v : violations)
        std::fprintf(stderr, "%s:%d: %s\n", v.path.c_str(), v.line, v.message.c_str());
    if (!violations.empty()) {
        std::fprintf(stderr, "includecheck: %zu include(s) break the rules of %s\n", violations.size(),
                     rulesFile.string().c_str());
        return 1;
    }
    std::printf("includecheck: %zu files keep the include rules\n", files.size());
    return 0;
}
