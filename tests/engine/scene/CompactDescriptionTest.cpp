// The scene description the loader keeps after reading a file: built any number of times, it
// gives the scene the file describes, whatever the order of the file's keys and however the
// file reaches the reader.
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace compact_description_test {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string builtDump(const engine::SceneDescription& description) {
    test::Headless h;
    h.load([&](engine::Scene& s) { description.build(s); }, "everything");
    return engine::dumpScene(h.scene(), true);
}

class CompactDescription : public testing::Test {
protected:
    void SetUp() override { test::registerTestComponents(); }
    // everything.json as the loader built it when it kept the whole parsed document, every
    // field written out.
    const std::string expected = fileText(test::fixturePath("scene/everything.dump.json"));
};

TEST_F(CompactDescription, EveryBuildGivesTheSceneTheFileDescribes) {
    const auto description = engine::SceneDescription::parseFile(test::fixturePath("scene/everything.json"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(builtDump(*description), expected);

    // A build whose components then change their values leaves the next build untouched.
    test::Headless first;
    first.load([&](engine::Scene& s) { description->build(s); }, "everything");
    auto* holder = first.scene().findByName("Player")->getComponent<test::Holder>();
    holder->text = "changed";
    holder->numbers.push_back(7);
    holder->flags.clear();
    holder->targets.clear();
    holder->turn = engine::Quat::identity();
    first.frames(2);
    EXPECT_EQ(builtDump(*description), expected);
}

TEST_F(CompactDescription, KeysInAnyOrderReadTheSame) {
    // Children before components, names last, fields before the component's type, templates
    // before objects, the header at the end.
    const auto description = engine::SceneDescription::parseFile(test::fixturePath("scene/everything_reordered.json"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(builtDump(*description), expected);
}

std::string bigScene(int objects) {
    std::string text = R"({"format": "sniper-scene", "version": 1, "objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",\n";
        const std::string id = "o" + std::to_string(i);
        text += R"({"id": ")" + id + R"(", "name": "Crate )" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(i) + R"(.125, 0, -3], "components": [{"type": "test::Holder", "fields": {"text": ")" +
                std::string(static_cast<std::size_t>(40 + i % 300), 'x') + R"(", "numbers": [)" + std::to_string(i) +
                R"(, 2, 3], "target": {"object": "o)" + std::to_string((i * 7) % objects) + R"("}}}]})";
    }
    return text + "]}";
}

TEST_F(CompactDescription, AFileReadInChunksReadsLikeTheSameTextInMemory) {
    // Large enough that names, numbers and strings straddle the reader's chunks.
    const std::string text = bigScene(2000);
    ASSERT_GT(text.size(), 500000u);
    test::TempDir folder;
    const auto file = folder / "big.json";
    std::ofstream(file, std::ios::binary) << text;

    const auto fromFile = engine::SceneDescription::readFile(file);
    const auto fromText = engine::SceneDescription::parse(text, "big.json");
    ASSERT_TRUE(fromFile.errors.empty()) << fromFile.errors.front();
    ASSERT_TRUE(fromText.errors.empty()) << fromText.errors.front();
    EXPECT_EQ(fromFile.description->objectCount(), 2000u);
    EXPECT_EQ(builtDump(*fromFile.description), builtDump(*fromText.description));

    // A slip near the end is reported at the same line and column either way.
    const std::string broken = text.substr(0, text.size() - 40) + "}}" + text.substr(text.size() - 38);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
    const auto brokenFile = engine::SceneDescription::readFile(file);
    const auto brokenText = engine::SceneDescription::parse(broken, file.string());
    ASSERT_EQ(brokenFile.errors.size(), 1u);
    EXPECT_EQ(brokenFile.errors, brokenText.errors);
    EXPECT_NE(brokenFile.errors.front().find("not valid JSON"), std::string::npos);
}

std::string scene(const std::string& objects) {
    return R"({"format": "sniper-scene", "version": 1, "objects": )" + objects + "}";
}

TEST_F(CompactDescription, ErrorsNameTheObjectWhereverItsNameStands) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {scene(R"([{"layer": 40, "name": "Late"}])"), "bad.json: object Late: \"layer\" 40 is outside 0..31"},
        {scene(R"([{"children": [{"colour": 1, "name": "B"}], "name": "A"}])"),
         "bad.json: object A/B: unknown key \"colour\""},
        {scene(R"([{"components": [{"fields": {"count": "x"}, "type": "test::Holder"}], "name": "A"}])"),
         "bad.json: object A: component test::Holder: field count: expected a whole number, found string"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"target": {"object": "late"}}}]},
                   {"id": "late", "name": "B", "tag": ""}])"),
         "bad.json: object B: \"tag\" must be a non-empty string"},
        // Read as one document, the second value would have silently replaced the first.
        {scene(R"([{"name": "A", "position": [1, 2, 3], "position": [4, 5, 6]}])"),
         "bad.json: object A: duplicate key \"position\""},
        {R"({"format": "sniper-scene", "version": 1, "objects": [], "objects": []})",
         "bad.json: duplicate key \"objects\""},
        {R"({"objects": [{"name": "A"}], "version": 1})", "bad.json: missing \"format\": \"sniper-scene\""},
    };
    for (const Case& c : cases) {
        const engine::SceneParseResult r = engine::SceneDescription::parse(c.text, "bad.json");
        EXPECT_EQ(r.description, nullptr) << c.text;
        bool found = false;
        for (const auto& e : r.errors) found = found || e == c.error;
        EXPECT_TRUE(found) << "wanted \"" << c.error << "\", got \"" << (r.errors.empty() ? "" : r.errors.front())
                           << "\"";
    }
}

TEST_F(CompactDescription, AReferenceForwardsIntoALaterObjectsComponentsReads) {
    // The holder's component reference names an object whose components come later in the file.
    const auto r = engine::SceneDescription::parse(
        scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"recorder": {"object": "b"}}}]},
                  {"id": "b", "name": "B", "components": [{"type": "test::Recorder"}]}])"),
        "forward.json");
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    test::Headless h;
    h.load([&](engine::Scene& s) { r.description->build(s); });
    EXPECT_EQ(h.scene().findByName("A")->getComponent<test::Holder>()->recorder.get(),
              h.scene().findByName("B")->getComponent<test::Recorder>());
}

} // namespace compact_description_test
