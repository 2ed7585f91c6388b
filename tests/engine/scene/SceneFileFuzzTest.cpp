// Seeded mutation fuzzing of the scene-file reader: damaged files must give errors, never a
// crash or a sanitizer report, and whatever still parses must build, run and dump.
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

// Pieces that are likely to upset a reader: stray punctuation, numbers beyond the range of a
// double or an int, keys, type names and ids that may land in the wrong place, bytes that are not
// UTF-8, and half of a surrogate pair.
const char* const kTokens[] = {"{", "}", "[", "]", ",", ":", "null", "true", "false", "0", "-1", "1e400",
                               "-1e309", "2147483648", "0.5", "\"\"", "\"id\"", "\"object\"", "\"component\"",
                               "\"children\"", "\"components\"", "\"fields\"", "\"type\"", "\"test::Holder\"",
                               "\"player\"", "\"gun\"", "\"tip\"", "\"\\u0000\"", "\"\xff\xfe\"", "\"\\ud800\""};

// Applies one random change and returns the result. The text may become invalid JSON, stay valid
// with another meaning, or not change at all.
std::string mutate(std::mt19937& rng, std::string text) {
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap to a huge value;
    // this is why empty text is dealt with before a position is picked.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    if (text.empty()) return kTokens[pick(std::size(kTokens))];
    const std::size_t at = pick(text.size());
    switch (pick(5)) {
    case 0: text[at] = static_cast<char>(pick(256)); break;
    // Removes 1 to 16 bytes; erase stops at the end of the text if fewer are left.
    case 1: text.erase(at, 1 + pick(16)); break;
    case 2: text.insert(at, kTokens[pick(std::size(kTokens))]); break;
    case 3: {
        const std::size_t from = pick(text.size());
        // substr makes its own copy before the insertion moves anything, so the source may overlap
        // the target position. It is cut short at the end of the text.
        text.insert(at, text.substr(from, 1 + pick(64)));
        break;
    }
    default: {
        // Swap a value for another token, keeping most of the structure intact.
        const std::size_t end = text.find_first_of(",}]", at);
        // Without a delimiter after the position the text is left alone. If the position is itself
        // a delimiter, nothing is removed and the token is merely inserted.
        if (end != std::string::npos) text.replace(at, end - at, kTokens[pick(std::size(kTokens))]);
        break;
    }
    }
    return text;
}

TEST(SceneFileFuzz, DamagedFilesNeverBreakTheReader) {
    test::registerTestComponents();
    std::ifstream in(test::fixturePath("scene/everything.json"));
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string original = buffer.str();
    // An unreadable fixture gives an empty string, and every round would then test only lone
    // tokens.
    ASSERT_FALSE(original.empty());

    // A fixed seed replays the same damage on each run with the same standard library, so the
    // round number in a failure message is enough to find the file again.
    std::mt19937 rng(20261223);
    test::Headless h;
    int parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text = original;
        const int mutations = 1 + static_cast<int>(rng() % 3);
        for (int m = 0; m < mutations; ++m) text = mutate(rng, std::move(text));
        const engine::SceneParseResult r = engine::SceneDescription::parse(text, "fuzz.json");
        // A parse gives either a description or errors: having both, or neither, fails.
        ASSERT_EQ(r.description == nullptr, !r.errors.empty()) << "round " << round;
        for (const auto& e : r.errors) ASSERT_EQ(e.rfind("fuzz.json: ", 0), 0u) << e;
        if (!r.description) continue;
        ++parsed;
        // Loads into the same runtime every time, so each round also has to replace the scene that
        // the previous one left.
        h.load([&](engine::Scene& s) { r.description->build(s); });
        h.frames(1);
        // Templates do not take part in the scene until they are copied, so copying each one runs
        // the damaged data in them too.
        for (engine::SceneObject* t : h.scene().templates()) h.scene().instantiate(*t);
        // The dump now includes the copies made above and must be readable without a single error.
        const auto again = engine::SceneDescription::parse(engine::dumpScene(h.scene()), "dump.json");
        ASSERT_TRUE(again.errors.empty()) << "round " << round << ": " << again.errors.front();
    }
    // Mild damage leaves many files readable; make sure the build path really was exercised.
    EXPECT_GT(parsed, 40);
}

TEST(SceneFileFuzz, DamagedFilesReadFromDiskReadLikeTheSameTextInMemory) {
    // The file reader hands the text over in chunks; nothing it reports may differ from a read
    // of the same text held whole.
    test::registerTestComponents();
    std::ifstream in(test::fixturePath("scene/everything.json"));
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string original = buffer.str();
    // Past one chunk of the reader, so damage lands on both sides of a chunk's end.
    original.replace(original.find(R"("label": "gun")"), 14, R"("label": "gun)" + std::string(70000, 'p') + "\"");

    test::TempDir folder;
    const auto file = folder / "fuzz.json";
    std::mt19937 rng(20261230);
    int readable = 0;
    for (int round = 0; round < 200; ++round) {
        std::string text = original;
        const int mutations = 1 + static_cast<int>(rng() % 3);
        for (int m = 0; m < mutations; ++m) text = mutate(rng, std::move(text));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const engine::SceneParseResult fromDisk = engine::SceneDescription::readFile(file);
        const engine::SceneParseResult fromText = engine::SceneDescription::parse(text, file.string());
        ASSERT_EQ(fromDisk.errors, fromText.errors) << "round " << round;
        ASSERT_EQ(fromDisk.warnings, fromText.warnings) << "round " << round;
        ASSERT_EQ(fromDisk.description == nullptr, fromText.description == nullptr) << "round " << round;
        readable += fromDisk.description != nullptr;
    }
    EXPECT_GT(readable, 5);
}

} // namespace
