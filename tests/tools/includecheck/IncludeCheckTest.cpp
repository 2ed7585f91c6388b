/*
 * Tests the include checker on rules and source files written as string literals, so no real
 * folder is read. parseRules turns rule text into rules plus a list of errors, and checkIncludes
 * applies those rules to a list of files and returns violations. Three of the tests take the
 * shared rules from rules(); the bad-line and circle tests parse small rule texts of their own.
 * The tests of checkIncludes compare the complete report as one string, so a missing, extra or
 * reordered violation fails them.
 */
#include "tools/includecheck/IncludeCheck.h"
#include "tools/includecheck/IncludeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using includecheck::checkIncludes;
using includecheck::parseRules;
using includecheck::SourceFile;
using includecheck::Violation;

// A small house: two engine folders, a game folder, one backend and one open library.
const char* const kRules =
    "# comment\n"
    "folder engine/core :\n"
    "folder engine/physics : engine/core   # trailing comment\n"
    "folder engine/platform : engine/core\n"
    "folder game : engine\n"
    "folder tests : engine game\n"
    "library bt* BulletCollision/ : engine/physics private\n"
    "library jni.h : engine/platform/jni tests private\n"
    "library nlohmann/ : engine/core\n"
    "skip tests/fixtures\n";

// Parses anew on each call. A mistake in kRules fails the tests that call this, through an EXPECT,
// because a function that returns a value cannot use ASSERT.
includecheck::Rules rules() {
    const auto parsed = parseRules(kRules, "rules.txt");
    EXPECT_TRUE(parsed.errors.empty());
    return parsed.rules;
}

// Puts each violation on a line as path:line: message, in the order given. An empty string
// therefore means that nothing was found.
std::string describe(const std::vector<Violation>& violations) {
    std::string out;
    for (const Violation& v : violations) out += v.path + ":" + std::to_string(v.line) + ": " + v.message + "\n";
    return out;
}

TEST(IncludeRules, ReadsFoldersLibrariesAndSkips) {
    const auto r = rules();
    // Five folder lines give five entries: the comment line at the top adds none.
    ASSERT_EQ(r.folders.size(), 5u);
    EXPECT_EQ(r.folders[1].folder, "engine/physics");
    // The trailing comment on this rule must not end up in the list as further folders.
    EXPECT_EQ(r.folders[1].mayInclude, std::vector<std::string>{"engine/core"});
    // Nothing after the colon is a valid rule: the folder may include no other folder.
    EXPECT_TRUE(r.folders[0].mayInclude.empty());
    ASSERT_EQ(r.libraries.size(), 3u);
    EXPECT_TRUE(r.libraries[0].isPrivate);
    // The words before the colon are patterns. The word "private" at the end of the line becomes
    // the flag checked above, not a folder.
    EXPECT_EQ(r.libraries[0].patterns, (std::vector<std::string>{"bt*", "BulletCollision/"}));
    EXPECT_FALSE(r.libraries[2].isPrivate);
    EXPECT_EQ(r.skipped, std::vector<std::string>{"tests/fixtures"});
    // The three engine folders share one root, so five rules give three roots, each named once.
    EXPECT_EQ(includecheck::scannedRoots(r), (std::vector<std::string>{"engine", "game", "tests"}));
}

TEST(IncludeRules, NamesEveryBadLineByFileAndLine) {
    // Only the first of these eight lines is good. Seven errors in line order show that the parser
    // carries on after a bad line instead of stopping at the first.
    const auto parsed = parseRules(
        "folder engine/core :\n"
        "folder engine/core : engine\n"
        "folder engine/ui\n"
        "library : engine\n"
        "library SDL.h :\n"
        "include everything\n"
        "folder game : ../elsewhere\n"
        "skip\n",
        "house.txt");
    ASSERT_EQ(parsed.errors.size(), 7u);
    EXPECT_EQ(parsed.errors[0], "house.txt:2: folder engine/core is already ruled on line 1");
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(parsed.errors[1].rfind("house.txt:3: expected \"folder FOLDER : ", 0), 0u);
    EXPECT_EQ(parsed.errors[2].rfind("house.txt:4: expected \"library ", 0), 0u);
    EXPECT_EQ(parsed.errors[3].rfind("house.txt:5: expected \"library ", 0), 0u);
    EXPECT_EQ(parsed.errors[4], "house.txt:6: unknown rule \"include\" (expected folder, library or skip)");
    EXPECT_EQ(parsed.errors[5].rfind("house.txt:7: \"../elsewhere\" is no folder name", 0), 0u);
    EXPECT_EQ(parsed.errors[6], "house.txt:8: expected \"skip FOLDER\"");
}

TEST(IncludeCheck, AcceptsIncludesTheRulesAllow) {
    // Each file uses a different permission. "folder game : engine" also covers engine/physics
    // below it, the internal header may include a private library, and the odd spacing around the
    // jni.h include must still parse. Broken.cpp would break two rules, but its folder is skipped.
    const std::vector<SourceFile> files{
        {"engine/core/Vec.h", "#pragma once\n#include <vector>\n#include <nlohmann/json.hpp>\n"},
        {"engine/physics/World.cpp",
         "#include \"engine/physics/World.h\"\n#include \"engine/physics/internal/Bt.h\"\n"
         "#include \"engine/core/Vec.h\"\n#include <btBulletCollisionCommon.h>\n"},
        {"engine/physics/internal/Bt.h", "#pragma once\n#include <BulletCollision/btBox.h>\n"},
        {"engine/platform/jni/Bridge.cpp", "#  include   <jni.h>\n"},
        {"game/Rifle.cpp", "#include \"engine/physics/World.h\"\n#include \"game/Rifle.h\"\n#include <cmath>\n"},
        {"tests/RifleTest.cpp", "#include \"game/Rifle.h\"\n#include <jni.h>\n"},
        {"tests/fixtures/Broken.cpp", "#include <SDL.h>\n#include \"nowhere.h\"\n"},
    };
    EXPECT_EQ(describe(checkIncludes(rules(), files)), "");
}

TEST(IncludeCheck, NamesEachBrokenRuleWithFileAndLine) {
    // The files are deliberately not in path order: app/main.cpp comes last here and first in the
    // report, which is sorted by path and then by line.
    const std::vector<SourceFile> files{
        {"engine/core/Log.cpp", "#include \"engine/core/Log.h\"\n\n#include \"game/Rifle.h\"\n"},
        {"engine/core/Vec.h", "#pragma once\n#include \"engine/physics/World.h\"\n"},
        {"game/Rifle.cpp",
         "#include \"engine/physics/internal/Bt.h\"\n#include <btBulletCollisionCommon.h>\n"
         "#include <SDL.h>\n#include \"Rifle.h\"\n#include <jni.h>\n"},
        {"engine/physics/World.h", "#pragma once\n#include <btBulletCollisionCommon.h>\n"},
        {"engine/platform/Host.cpp", "#include <jni.h>\n"},
        {"app/main.cpp", "int main() {}\n"},
    };
    EXPECT_EQ(describe(checkIncludes(rules(), files)),
              "app/main.cpp:1: lies in no folder of the include rules; add a folder line for it\n"
              "engine/core/Log.cpp:3: engine/core may not include \"game/Rifle.h\" (it may include nothing else)\n"
              "engine/core/Vec.h:2: engine/core may not include \"engine/physics/World.h\" (it may include nothing "
              "else)\n"
              "engine/physics/World.h:2: <btBulletCollisionCommon.h> stays out of public headers: include it from a "
              ".cpp file or a header in an internal/ folder\n"
              "engine/platform/Host.cpp:1: <jni.h> may be included only in engine/platform/jni, tests\n"
              "game/Rifle.cpp:1: \"engine/physics/internal/Bt.h\" is internal to engine/physics\n"
              "game/Rifle.cpp:2: <btBulletCollisionCommon.h> may be included only in engine/physics\n"
              "game/Rifle.cpp:3: <SDL.h> is no library the include rules know; add a library line for it\n"
              "game/Rifle.cpp:4: \"Rifle.h\": include the repository's headers by their path from its root\n"
              "game/Rifle.cpp:5: <jni.h> may be included only in engine/platform/jni, tests\n");
}

TEST(IncludeCheck, SkipsIncludesInsideBlockCommentsAndStrings) {
    // The first include stands at the start of its own line inside a block comment, so looking at
    // single lines would not be enough: the comment state has to carry over from one line to the
    // next.
    const std::vector<SourceFile> files{
        {"engine/core/Log.cpp",
         "/* an old note:\n#include \"game/Rifle.h\"\n*/\n/* #include <SDL.h> */\n"
         "const char* k = \"#include <SDL.h>\";\n// #include \"game/Rifle.h\"\n"},
    };
    EXPECT_EQ(describe(checkIncludes(rules(), files)), "");
}

TEST(IncludeCheck, NamesACircleOfFoldersThatTheRulesAllow) {
    const auto parsed = parseRules(
        "folder a : b\n"
        "folder b : c\n"
        "folder c : a\n"
        "folder d : a\n",
        "rules.txt");
    // The rules themselves allow the circle and parse without errors; it is reported only when the
    // files' includes close it.
    ASSERT_TRUE(parsed.errors.empty());
    const std::vector<SourceFile> files{
        {"a/A.h", "#include \"b/B.h\"\n"},
        {"b/B.h", "#include \"c/C.h\"\n"},
        {"c/C.h", "\n#include \"a/A.h\"\n"},
        {"d/D.h", "#include \"a/A.h\"\n"},
    };
    EXPECT_EQ(describe(checkIncludes(parsed.rules, files)),
              "a/A.h:1: folders include each other in a circle: a/A.h:1 includes \"b/B.h\"; b/B.h:1 includes "
              "\"c/C.h\"; c/C.h:2 includes \"a/A.h\"\n");
}

} // namespace
