/*
 * Checks how the clip field of an AudioSource is read from scene JSON, from parsing through to the
 * built scene. Clip values of a valid form let the scene load, even when the sound file is
 * missing: that costs a warning, a log line and the sound itself. Malformed values make parsing
 * fail with an error that names the field. Both tests register the audio components first, because
 * the parser must know the type before it meets it.
 */
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

// The clip text is spliced in as raw JSON, so a case can supply an object, a number or null, and a
// path must bring its own quotes.
std::string sceneWithClip(const std::string& clipJson) {
    return R"({"format": "sniper-scene", "version": 1, "objects": [{"name": "Rifle", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false, "pitch": 0.5, "clip": )" + clipJson + "}}]}]}";
}

TEST(AudioSceneFile, ClipsComeFromGeneratorsOrFilesAndBrokenFilesLeaveSilence) {
    engine::registerAudioComponents(engine::Registry::global());
    struct Case {
        std::string clip;
        bool hasClip;
        const char* logged; // expected log fragment, or null
    };
    const std::vector<Case> cases = {
        {R"({"generate": "tone", "frequency": 880, "seconds": 0.1})", true, nullptr},
        {R"({"generate": "noise", "seconds": 0.1, "seed": 4})", true, nullptr},
        {R"("no/such/shot.wav")", false, "no/such/shot.wav: cannot be opened"},
        {"null", false, nullptr},
    };
    for (const Case& c : cases) {
        test::Headless h; // its log capture sees the sound files decoded while the file is read
        auto parsed = engine::SceneDescription::parse(sceneWithClip(c.clip), "rifle.json");
        ASSERT_TRUE(parsed.description) << c.clip << ": " << (parsed.errors.empty() ? "" : parsed.errors.front());
        // A sound that cannot be played does not stop the scene, and says where it was asked for.
        EXPECT_EQ(parsed.warnings.size(), c.logged ? 1u : 0u) << c.clip;
        // EXPECT_EQ does not end the test, so the emptiness check is needed before front().
        if (c.logged && !parsed.warnings.empty()) {
            // rfind with start 0 returns 0 only when the text is a prefix, so the warning must
            // open with the whole route from file to field.
            EXPECT_EQ(parsed.warnings.front().rfind("rifle.json: object Rifle: component AudioSource: field clip: sound", 0), 0u)
                << parsed.warnings.front();
        }
        // The builder holds parsed by reference, so the load has to happen within this iteration.
        h.runtime().setSceneBuilder(0, "rifle", [&](engine::Scene& s) { parsed.description->build(s); });
        ASSERT_TRUE(h.runtime().loadSceneNow(0));
        auto* source = h.scene().findByName("Rifle")->getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(static_cast<bool>(source->clip), c.hasClip) << c.clip;
        // The field beside the clip must be applied whether or not the sound was found.
        EXPECT_EQ(source->pitch, 0.5f);
        if (c.logged) {
            // Counted after both parsing and building, so the two steps together may report the
            // file only once.
            EXPECT_EQ(h.log().count(c.logged), 1) << c.clip;
        }
        if (c.hasClip) {
            EXPECT_TRUE(source->clip->generated());
        }
    }
}

TEST(AudioSceneFile, MalformedClipValuesAreSceneErrorsNamingTheField) {
    engine::registerAudioComponents(engine::Registry::global());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"42", "expected a sound file path"},
        {R"({"generate": "whistle"})", "unknown generator"},
        {R"({"generate": "tone", "loudness": 3})", "unknown member \"loudness\""},
        {R"({"frequency": 3})", "needs \"generate\""},
    };
    for (const auto& [clip, message] : cases) {
        auto parsed = engine::SceneDescription::parse(sceneWithClip(clip), "rifle.json");
        EXPECT_FALSE(parsed.description) << clip;
        // Must be an ASSERT: the lines below call front(), which needs an entry.
        ASSERT_FALSE(parsed.errors.empty()) << clip;
        EXPECT_NE(parsed.errors.front().find(message), std::string::npos) << parsed.errors.front();
        EXPECT_NE(parsed.errors.front().find("clip"), std::string::npos) << parsed.errors.front();
    }
}

} // namespace
