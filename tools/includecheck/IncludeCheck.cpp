/*
 * Checks #include lines against the folder and library rules. readSources can gather the files;
 * checkIncludes passes those outside the skipped folders to a Checker, which reports the includes
 * that break a rule and records the permitted steps from one folder to another as edges. Circles
 * can be judged only once all files have been seen, so finish() searches the collected edges last.
 * Paths are compared as plain text with '/' between their parts, as the rules write them.
 */
#include "tools/includecheck/IncludeCheck.h"

#include <algorithm>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace includecheck {

namespace {

struct Include {
    int line = 0;
    bool angled = false;
    std::string name;
};

/// The #include lines of a source text; block comments are skipped.
std::vector<Include> readIncludes(const std::string& text) {
    // Conditions are not evaluated, so an include in an #if branch that is never compiled counts
    // too. A line gives at most one include.
    std::vector<Include> out;
    std::istringstream in(text);
    bool inComment = false;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::size_t at = 0;
        if (inComment) {
            const auto end = line.find("*/");
            if (end == std::string::npos) continue;
            inComment = false;
            // Text behind the closing mark is still read, so an include after it on the same line
            // is found.
            at = end + 2;
        }
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) continue;
        if (line.compare(at, 2, "/*") == 0) {
            if (line.find("*/", at + 2) == std::string::npos) inComment = true;
            continue;
        }
        if (line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        at = line.find_first_not_of(" \t", at + 7);
        // Turns away a macro after #include, and also #include_next, whose first seven letters
        // pass the test above.
        if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) continue;
        const char close = line[at] == '"' ? '"' : '>';
        const auto end = line.find(close, at + 1);
        if (end == std::string::npos) continue;
        // For #include "a/B.h" the quotes stand at 9 and 15, so 15 - 9 - 1 = 5 characters are
        // taken from 10: a/B.h.
        out.push_back({lineNumber, close == '>', line.substr(at + 1, end - at - 1)});
    }
    return out;
}

// The size test must come first: for a text shorter than its tail the subtraction would wrap round
// and compare would throw.
bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// An .inl file counts as a header, so the rule on private libraries holds for it too.
bool isHeader(const std::string& path) {
    return endsWith(path, ".h") || endsWith(path, ".hpp") || endsWith(path, ".inl");
}

/// The folder an internal/ header is private to ("engine/physics" for
/// "engine/physics/internal/BulletInternal.h"), or nothing for other paths.
std::optional<std::string> internalOwner(const std::string& path) {
    const auto at = path.find("/internal/");
    if (at == std::string::npos) return std::nullopt;
    return path.substr(0, at);
}

/// The most specific ruled folder holding `path`.
const FolderRule* folderOf(const Rules& rules, const std::string& path) {
    // With rules for engine and engine/core, engine/core/Log.h gets the second, whose name is
    // longer. The result points into rules.folders, so two paths under one rule give the same
    // address, which checkProject relies on.
    const FolderRule* best = nullptr;
    for (const FolderRule& rule : rules.folders)
        if (isWithin(path, rule.folder) && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    return best;
}

// "bt*" compares two characters and so takes btVector3.h; "AL/" takes AL/al.h; a pattern without
// either ending must equal the whole name.
bool matches(const std::string& header, const std::string& pattern) {
    if (endsWith(pattern, "*")) return header.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    if (endsWith(pattern, "/")) return header.compare(0, pattern.size(), pattern) == 0;
    return header == pattern;
}

// The first rule with a fitting pattern wins, so a narrow pattern has to stand before a wider one
// that also covers it.
const LibraryRule* libraryOf(const Rules& rules, const std::string& header) {
    for (const LibraryRule& rule : rules.libraries)
        for (const std::string& pattern : rule.patterns)
            if (matches(header, pattern)) return &rule;
    return nullptr;
}

// The words for an empty list complete "it may include" in checkProject's message.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "nothing else" : out;
}

// False for an empty list, so a folder rule without targets permits only the folder's own headers.
bool anyWithin(const std::string& path, const std::vector<std::string>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return isWithin(path, f); });
}

/// One include from one ruled folder into another, kept to name a circle.
struct Edge {
    std::string path;
    int line = 0;
    std::string target;
};

// Holds the findings of one run: check() for each file, then finish() once, as it moves the
// violations out. The rules are kept by reference and must outlive the checker.
class Checker {
public:
    explicit Checker(const Rules& rules) : m_rules(rules) {}

    void check(const SourceFile& file) {
        const FolderRule* from = folderOf(m_rules, file.path);
        if (!from) {
            report(file.path, 1, "lies in no folder of the include rules; add a folder line for it");
            return;
        }
        for (const Include& include : readIncludes(file.text)) {
            if (include.angled)
                checkLibrary(file.path, include);
            else
                checkProject(file.path, *from, include);
        }
    }

    std::vector<Violation> finish() {
        std::sort(m_violations.begin(), m_violations.end(), [](const Violation& a, const Violation& b) {
            return a.path != b.path ? a.path < b.path : a.line < b.line;
        });
        // Runs after the sort so that circles stay behind the other violations instead of being
        // sorted in among them.
        reportCircles();
        return std::move(m_violations);
    }

private:
    void report(const std::string& path, int line, std::string message) {
        m_violations.push_back({path, line, std::move(message)});
    }

    void checkProject(const std::string& path, const FolderRule& from, const Include& include) {
        const FolderRule* to = folderOf(m_rules, include.name);
        if (!to) {
            report(path, include.line,
                   "\"" + include.name + "\": include the repository's headers by their path from its root");
            return;
        }
        // Must come before the same-folder exit: a single rule for engine covers both
        // engine/render and engine/physics, yet the first still may not reach into
        // engine/physics/internal/.
        if (const auto owner = internalOwner(include.name); owner && !isWithin(path, *owner)) {
            report(path, include.line, "\"" + include.name + "\" is internal to " + *owner);
            return;
        }
        // Also keeps a folder from getting an edge to itself.
        if (to == &from) return;
        if (!anyWithin(include.name, from.mayInclude)) {
            report(path, include.line,
                   from.folder + " may not include \"" + include.name + "\" (it may include " +
                       joined(from.mayInclude) + ")");
            return;
        }
        // Forbidden includes have returned by now, so they are reported once and never form part
        // of a circle. The first include between two folders is kept as the example to name.
        auto& edges = m_edges[from.folder];
        if (!edges.count(to->folder)) edges.emplace(to->folder, Edge{path, include.line, include.name});
    }

    // A name with a dot needs a library rule even if it is a standard one: <cstdio> passes at
    // once, <stdio.h> does not.
    void checkLibrary(const std::string& path, const Include& include) {
        // The standard library's headers have no extension (<vector>, <cstdio>).
        if (include.name.find('.') == std::string::npos) return;
        const LibraryRule* library = libraryOf(m_rules, include.name);
        if (!library) {
            report(path, include.line,
                   "<" + include.name + "> is no library the include rules know; add a library line for it");
            return;
        }
        if (!anyWithin(path, library->folders)) {
            report(path, include.line, "<" + include.name + "> may be included only in " + joined(library->folders));
            return;
        }
        if (library->isPrivate && isHeader(path) && !internalOwner(path))
            report(path, include.line,
                   "<" + include.name +
                       "> stays out of public headers: include it from a .cpp file or a header in an internal/ folder");
    }

    /// Circles among folders, found as strongly connected parts of the graph of includes.
    void reportCircles() {
        // Tarjan's algorithm: index is the order of first visits, low the smallest index a folder
        // is known to reach among those still on the stack.
        std::map<std::string, int> index, low;
        std::vector<std::string> stack;
        std::set<std::string> onStack;
        int counter = 0;
        std::function<void(const std::string&)> visit = [&](const std::string& node) {
            index[node] = low[node] = counter++;
            stack.push_back(node);
            onStack.insert(node);
            // m_edges[node] adds an empty entry for a folder without edges. The recursion may do
            // so during this loop, which is sound because inserting into a std::map leaves its
            // iterators valid.
            for (const auto& [next, edge] : m_edges[node]) {
                if (!index.count(next)) {
                    visit(next);
                    low[node] = std::min(low[node], low[next]);
                } else if (onStack.count(next)) {
                    // A visited folder that has left the stack belongs to a finished part and must
                    // not lower the number.
                    low[node] = std::min(low[node], index[next]);
                }
            }
            // Only the first visited folder of a part goes on to unstack it. If game (0) and ui
            // (1) include each other, ui's low falls to 0 and it returns here; game keeps 0 and
            // pops both.
            if (low[node] != index[node]) return;
            std::set<std::string> part;
            std::string member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack.erase(member);
                part.insert(member);
            } while (member != node);
            if (part.size() > 1) reportCircle(part);
        };
        std::vector<std::string> nodes;
        for (const auto& [node, edges] : m_edges) nodes.push_back(node);
        for (const std::string& node : nodes)
            if (!index.count(node)) visit(node);
    }

    /// Names one circle through the smallest folder of `part`, each step with the include that makes it.
    void reportCircle(const std::set<std::string>& part) {
        const std::string& start = *part.begin();
        // A breadth-first search for a shortest way back to start, which gets an entry only when
        // an edge returns to it. The folders of a part all reach one another, so at(start) below
        // finds one.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue{start};
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (const auto& [next, edge] : m_edges[queue[i]]) {
                if (!part.count(next) || cameFrom.count(next)) continue;
                cameFrom[next] = queue[i];
                queue.push_back(next);
            }
        }
        std::vector<std::string> path{start};
        // For a, b, c and back to a, the walk collects a, c, b; reversing all but the first gives
        // a, b, c.
        for (std::string at = cameFrom.at(start); at != start; at = cameFrom.at(at)) path.push_back(at);
        std::reverse(path.begin() + 1, path.end());
        std::string message = "folders include each other in a circle:";
        for (std::size_t i = 0; i < path.size(); ++i) {
            // The remainder closes the circle: with three folders, step 2 leads to 3 % 3 = 0, the
            // start.
            const Edge& edge = m_edges[path[i]].at(path[(i + 1) % path.size()]);
            message += " " + edge.path + ":" + std::to_string(edge.line) + " includes \"" + edge.target + "\";";
        }
        message.pop_back();
        const Edge& first = m_edges[path[0]].at(path[1 % path.size()]);
        report(first.path, first.line, message);
    }

    const Rules& m_rules;
    std::vector<Violation> m_violations;
    // Including folder, then included folder, then the include that joins them.
    std::map<std::string, std::map<std::string, Edge>> m_edges;
};

} // namespace

std::vector<Violation> checkIncludes(const Rules& rules, const std::vector<SourceFile>& files) {
    Checker checker(rules);
    // Skipping concerns the including file only; a header in a skipped folder is still judged when
    // another file includes it.
    for (const SourceFile& file : files)
        if (!anyWithin(file.path, rules.skipped)) checker.check(file);
    return checker.finish();
}

std::vector<std::string> scannedRoots(const Rules& rules) {
    std::set<std::string> roots;
    // The set merges engine/core and engine/ui into one engine, so no tree is read twice. A name
    // without a slash is kept whole.
    for (const FolderRule& rule : rules.folders) roots.insert(rule.folder.substr(0, rule.folder.find('/')));
    return {roots.begin(), roots.end()};
}

bool isSourceFile(const std::string& path) {
    for (const char* ext : {".h", ".hpp", ".inl", ".cpp", ".cc", ".c"})
        if (endsWith(path, ext)) return true;
    return false;
}

std::vector<SourceFile> readSources(const std::filesystem::path& root, const Rules& rules) {
    namespace fs = std::filesystem;
    std::vector<SourceFile> files;
    for (const std::string& top : scannedRoots(rules)) {
        std::error_code error;
        if (!fs::is_directory(root / top, error)) continue;
        for (auto it = fs::recursive_directory_iterator(root / top, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            // The generic form has '/' on every platform, which isWithin and the rules' names
            // need.
            const std::string path = fs::relative(it->path(), root, error).generic_string();
            if (!isSourceFile(path)) continue;
            std::ifstream in(it->path(), std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({path, std::move(text).str()});
        }
    }
    // Directory order is unspecified; sorting fixes which include is seen first and so which one a
    // circle's message names.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

} // namespace includecheck
