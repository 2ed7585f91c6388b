/*
 * Checks the path from scene text to live objects and back: parsing gives a description or a list
 * of errors, a description builds a scene, and a dump turns a scene into text that can be parsed
 * again. One rich fixture covers each kind of value and reference, and small inline texts each
 * carry one mistake and the message it must cause. Component types are looked up by registered
 * name, so set-up registers them before anything is parsed. The last tests feed the reader
 * oversized input and expect a bounded answer.
 */
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

class SceneFile : public testing::Test {
protected:
    void SetUp() override { test::registerTestComponents(); }
    test::Headless headless;
};

TEST_F(SceneFile, EveryKindOfValueAndReferenceLoads) {
    engine::Scene& s = headless.loadFixture("scene/everything.json");
    EXPECT_EQ(s.name(), "everything");
    engine::SceneObject* player = s.findByName("Player");
    ASSERT_NE(player, nullptr);
    // Gun is inactive in the file, so it is reached through its parent, as child paths also see
    // inactive objects.
    engine::SceneObject* gun = player->findChild("Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_FALSE(gun->getComponent<test::Recorder>()->enabled());
    EXPECT_TRUE(s.findByName("Keeper")->keptAcrossLoads());
    EXPECT_FLOAT_EQ(player->transform().position().z, 3.0f);
    // Rotations are kept as quaternions, so angles read back are compared with a tolerance, while
    // plain numbers are expected to match closely.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player->transform().localScale().x, 2.0f);

    const auto* h = player->getComponent<test::Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "瞄准 aim");
    EXPECT_EQ(h->offset, (engine::Vec3{0.5f, -1, 4}));
    EXPECT_NEAR(h->turn.euler().z, 30.0f, 1e-3f);
    EXPECT_EQ(h->tint, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(h->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(h->target.get(), gun);
    // One object can serve as several kinds of target: the same Gun is reached as an object, as
    // its transform and as its recorder, depending on the type of the field.
    EXPECT_EQ(h->anchor.get(), &gun->transform());
    EXPECT_EQ(h->recorder.get(), gun->getComponent<test::Recorder>());
    // Has to pass before the elements are indexed. The second entry is an empty reference, which
    // must keep its place in the list and not be dropped.
    ASSERT_EQ(h->targets.size(), 3u);
    EXPECT_EQ(h->targets[0].get(), player);
    EXPECT_FALSE(h->targets[1]);

    ASSERT_EQ(s.templates().size(), 1u);
    engine::SceneObject& bullet = s.instantiate(*s.templates()[0]);
    // A reference that stays inside the template must point into the new copy, here to its own
    // child, and not back at the template.
    EXPECT_EQ(bullet.getComponent<test::Holder>()->target.get(), bullet.child(0));
    // A reference that leaves the template keeps its target, so the copy shares the Gun's recorder
    // with the scene.
    EXPECT_EQ(bullet.getComponent<test::Holder>()->recorder.get(), gun->getComponent<test::Recorder>());
}

TEST_F(SceneFile, ADumpLoadsBackIntoTheSameScene) {
    engine::Scene& s = headless.loadFixture("scene/everything.json");
    const std::string first = engine::dumpScene(s);
    const engine::SceneParseResult parsed = engine::SceneDescription::parse(first, "dump.json");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    test::Headless other;
    // Built in a second runtime so that nothing left from the first can help, and under the same
    // scene name so that the name cannot make the dumps differ.
    other.load([&](engine::Scene& target) { parsed.description->build(target); }, "everything");
    // Comparing text also catches changes of order and of number formatting, not just lost
    // objects.
    EXPECT_EQ(engine::dumpScene(other.scene()), first);
}

TEST_F(SceneFile, ADumpOfTextThatIsNotUtf8StillWritesAFile) {
    // Names and texts set by code may carry broken bytes (a cut multi-byte letter, say).
    engine::Scene& s = headless.load([](engine::Scene& scene) {
        // The two bytes at the end begin a three-byte UTF-8 letter whose last byte is missing; the
        // 0xFF below cannot occur in UTF-8 at all.
        engine::SceneObject& o = scene.createObject("Crate \xE7\x8B");
        o.addComponent<test::Holder>()->text = "bad \xFF byte";
    });
    const std::string dump = engine::dumpScene(s);
    const engine::SceneParseResult parsed = engine::SceneDescription::parse(dump, "dump.json");
    EXPECT_TRUE(parsed.errors.empty());
    // The readable part of the name has to survive, so dropping the whole name would not do.
    EXPECT_NE(dump.find("Crate "), std::string::npos);
}

TEST_F(SceneFile, ReloadingBuildsFromTheDescriptionParsedOnce) {
    auto& rt = headless.runtime();
    headless.loadFixture("scene/everything.json");
    const auto description = rt.sceneDescription(0);
    rt.reloadScene();
    // The reload is only requested above; the new scene is looked at after one step.
    rt.step();
    // Compares the description itself and not its content: a second parse would have produced
    // another one.
    EXPECT_EQ(rt.sceneDescription(0), description);
    EXPECT_NE(rt.scene().findByName("Player")->findChild("Gun"), nullptr);
    // A count of one shows that the old scene's player is gone and the two scenes were not merged.
    EXPECT_EQ(rt.scene().findAllWithTag("Player").size(), 1u);
}

// Wraps an array of objects, and optionally one of templates, in a valid file header, so that a
// case fails only for the mistake in its own part.
std::string scene(const std::string& objects, const std::string& templates = "[]") {
    return R"({"format": "sniper-scene", "version": 1, "objects": )" + objects + R"(, "templates": )" + templates + "}";
}

TEST_F(SceneFile, BadFilesAreReportedWithFileObjectComponentAndField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Each expected text is only a piece of the full message, which is why some begin at the
    // object or the field. Paths name the way down, as in "A/B" for a child B of A. In the
    // ambiguous case the reference names object x, which holds two recorders, so neither can be
    // chosen; in the next one x holds none. The last case points an object field at a component
    // id, which is refused although the id exists.
    const Case cases[] = {
        {"{", "bad.json: not valid JSON: "},
        {"[1]", "bad.json: the file must hold one JSON object"},
        {R"({"format": "other", "version": 1})", "bad.json: \"format\" must be \"sniper-scene\""},
        {R"({"format": "sniper-scene", "version": 7})", "bad.json: unsupported \"version\" 7"},
        {scene(R"([{"name": "A", "colour": 1}])"), "bad.json: object A: unknown key \"colour\""},
        {scene(R"([{"name": "A", "components": [{"type": "Nope"}]}])"),
         "bad.json: object A: component [0]: unknown component type \"Nope\""},
        {scene(R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "test::Holder", "fields": {"cout": 1}}]}]}])"),
         "bad.json: object A/B: component test::Holder: field cout: test::Holder has no such field"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"count": "three"}}]}])"),
         "bad.json: object A: component test::Holder: field count: expected a whole number, found string"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"count": 1.5}}]}])"),
         "field count: expected a whole number"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"offset": [1, 2]}}]}])"),
         "object A: component test::Holder: field offset: expected"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "fields": {"target": {"object": "ghost"}}}]}])"),
         "field target: dangling reference: no object with id \"ghost\""},
        {scene(R"([{"id": "x", "name": "A", "components": [{"type": "test::Recorder"}, {"type": "test::Recorder"},
                   {"type": "test::Holder", "fields": {"recorder": {"object": "x"}}}]}])"),
         "field recorder: ambiguous reference"},
        {scene(R"([{"id": "x", "name": "A", "components": [{"type": "test::Holder", "fields": {"recorder": {"object": "x"}}}]}])"),
         "field recorder: reference to object \"x\", which holds no component of the wanted type"},
        {scene(R"([{"id": "x", "name": "A"}, {"id": "x", "name": "B"}])"),
         "bad.json: object B: duplicate id \"x\" (first used by object A)"},
        {scene(R"([{"name": "A", "layer": 40}])"), "object A: \"layer\" 40 is outside 0..31"},
        {scene(R"([{"name": "A", "components": [{"type": "test::Holder", "id": "c", "fields": {"target": {"component": "c"}}}]}])"),
         "field target: expected an object reference, found a component reference"},
    };
    for (const Case& c : cases) {
        const engine::SceneParseResult r = engine::SceneDescription::parse(c.text, "bad.json");
        EXPECT_EQ(r.description, nullptr) << c.text;
        // Ends the test on an empty list, because the failure message below reads the first error.
        ASSERT_FALSE(r.errors.empty()) << c.text;
        bool found = false;
        // Any of the errors may match, so a mistake that causes further messages does not depend
        // on their order.
        for (const auto& e : r.errors) found = found || e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << "wanted \"" << c.error << "\", got \"" << r.errors.front() << "\"";
    }
}

TEST_F(SceneFile, AFileFullOfMistakesListsTheFirstTwoHundredAndCountsTheRest) {
    std::string text = R"({"format": "sniper-scene", "version": 1, "objects": [{"name": "A")";
    // Each key has its own number, so that all 5000 are separate unknown keys and not repeats of
    // one.
    for (int i = 0; i < 5000; ++i) text += ", \"bad" + std::to_string(i) + "\": 0";
    text += "}]}";
    const engine::SceneParseResult r = engine::SceneDescription::parse(text, "noisy.json");
    // The list is cut at 200 errors and closed with one summary line, which makes 201; the summary
    // accounts for the other 5000 - 200 = 4800.
    ASSERT_EQ(r.errors.size(), 201u);
    EXPECT_NE(r.errors[0].find("unknown key \"bad"), std::string::npos);
    EXPECT_EQ(r.errors.back(), "noisy.json: 4800 more errors not shown");
}

TEST_F(SceneFile, HostileNestingIsRefusedWithoutExhaustingTheStack) {
    // Properly balanced brackets, so depth is the difficulty here. A reader that called itself
    // once per level without a limit could run out of stack.
    const std::string deepJson = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(engine::SceneDescription::parse(deepJson, "deep.json").errors.empty());
    std::string deepObjects = R"({"name": "n"})";
    // Each pass wraps the previous object as the only child of a new one, so 100 passes give 101
    // levels. The JSON is well formed and each object is valid on its own, which leaves the depth
    // as the one thing to report.
    for (int i = 0; i < 100; ++i) deepObjects = R"({"name": "n", "children": [)" + deepObjects + "]}";
    const auto r = engine::SceneDescription::parse(scene("[" + deepObjects + "]"), "deep.json");
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find("nested deeper than"), std::string::npos);
}

} // namespace
