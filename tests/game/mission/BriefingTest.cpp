/*
 * Runs the briefing's typing effect frame by frame and checks its timing: one UTF-16 unit every
 * second 20 ms frame, the waiting button one frame after the last character, and the block closing
 * four seconds later. BriefingScene wires label, sound, typer and button together, and the tests
 * then advance frames and read the label's text and the objects' active state. Hiding and showing
 * the block, or passing a new message, must start the typing over. The last test runs the typer
 * with neither label nor sound.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/mission/TextTyping.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::ui::utf16Length;
using engine::ui::utf16Prefix;
using game::mission::TextTyping;

// Forty characters, as a briefing: Chinese text is three UTF-8 bytes per character.
std::string fortyCharacters() {
    // Eight characters repeated five times: 40 UTF-16 units but 120 bytes, so a typer that counted
    // bytes would miss the expected timing.
    std::string text;
    for (int i = 0; i < 5; ++i) text += "你必须击中目标。";
    return text;
}

// A briefing block with the typed label (and its typing sound) inside it, and a "Continue"
// button waiting for the text. The label holds `text` when the scene starts, as the level
// set-up leaves it. 20 ms frames; sound on the loopback device.
class BriefingScene {
public:
    // `missionBriefing` decides whether the block closes by itself after typing. The typer sits
    // inside the block it closes, while the button stands outside it and is left alone by the
    // closing.
    explicit BriefingScene(const std::string& text, bool missionBriefing = true) {
        engine::AudioOptions options;
        options.device = engine::AudioDeviceChoice::Loopback;
        h.runtime().addSystem(std::make_unique<engine::AudioSystem>(options));
        h.load([&](engine::Scene& s) {
            block = &s.createObject("Briefing");
            engine::SceneObject& labelObject = s.createObject("Text", block);
            label = labelObject.addComponent<engine::ui::Label>();
            label->text = text;
            sound = labelObject.addComponent<engine::AudioSource>();
            sound->playOnAwake = false;
            // The clip lasts 0.1 s and typing forty characters takes 1.6 s, so the sound has to
            // loop to be heard to the end. It does not start on its own, which leaves starting and
            // stopping to the typer.
            sound->loop = true;
            engine::ToneSpec tone;
            tone.seconds = 0.1f;
            sound->clip = engine::synthTone(tone, "typing");
            typer = labelObject.addComponent<TextTyping>();
            typer->isMissionDesc = missionBriefing;
            typer->rootObj = block;
            waiting = &s.createObject("Continue");
            typer->finishObj = {waiting};
        });
    }

    // Counts UTF-16 units, the unit in which the typer advances, not bytes.
    int shown() const { return static_cast<int>(utf16Length(label->text)); }

    test::Headless h;
    engine::SceneObject* block = nullptr;
    engine::SceneObject* waiting = nullptr;
    engine::ui::Label* label = nullptr;
    engine::AudioSource* sound = nullptr;
    TextTyping* typer = nullptr;
};

TEST(BriefingTyper, FortyCharactersTakeEightyFramesAndTheButtonComesTheFrameAfter) {
    const std::string text = fortyCharacters();
    ASSERT_EQ(utf16Length(text), 40u);
    BriefingScene scene(text);
    for (int frame = 1; frame <= 80; ++frame) {
        scene.h.frames(1);
        // Integer division gives the pace: frame 1 shows nothing, frames 2 and 3 show one
        // character, frame 80 shows all 40.
        ASSERT_EQ(scene.label->text, utf16Prefix(text, static_cast<std::size_t>(frame / 2))) << "frame " << frame;
        ASSERT_FALSE(scene.waiting->activeSelf()) << "frame " << frame;
        ASSERT_TRUE(scene.sound->isPlaying()) << "frame " << frame;
    }
    EXPECT_EQ(scene.label->text, text);
    // The end of the text is noticed in the frame after the last character, so frame 81 brings the
    // button.
    scene.h.frames(1);
    EXPECT_TRUE(scene.waiting->activeSelf());
    EXPECT_FALSE(scene.sound->isPlaying()) << "the typing sound stops with the text";
    EXPECT_EQ(scene.typer->txtTyper, text);
}

TEST(BriefingTyper, TheBlockClosesFourSecondsAfterTypingOncePerRun) {
    struct Case {
        const char* label;
        std::string text;
        int framesToType; // the frame in which typing is seen to be done
    };
    // Forty characters need 80 frames plus the one that notices the end. An empty label has
    // nothing to type and is done in its first frame.
    const Case cases[] = {{"forty characters", fortyCharacters(), 81}, {"empty label", "", 1}};
    for (const Case& c : cases) {
        BriefingScene scene(c.text);
        scene.h.frames(c.framesToType);
        EXPECT_TRUE(scene.waiting->activeSelf()) << c.label;
        scene.h.frames(195); // 3.9 s
        EXPECT_TRUE(scene.block->activeSelf()) << c.label;
        // Takes the wait from 3.9 s to 4.1 s, past the closing time.
        scene.h.frames(10);
        EXPECT_FALSE(scene.block->activeSelf()) << c.label;

        // Opening the block again types the text again and closes it again 4 s after that.
        scene.block->setActive(true);
        // Checked before any frame runs: activating the block must clear the label at once, or the
        // old text would flash up.
        EXPECT_EQ(scene.label->text, "") << c.label;
        // Typing and 3.9 s of waiting in one go. The block still being open shows that the four
        // seconds count from the end of the second typing, not from the first.
        scene.h.frames(c.framesToType + 195);
        EXPECT_TRUE(scene.block->activeSelf()) << c.label;
        EXPECT_EQ(scene.label->text, c.text) << c.label;
        scene.h.frames(10);
        EXPECT_FALSE(scene.block->activeSelf()) << c.label;
    }
}

TEST(BriefingTyper, ALabelThatIsNotABriefingStaysOpen) {
    BriefingScene scene("OK", false);
    // 300 frames are 6 s, well past the time at which a briefing would have closed.
    scene.h.frames(300);
    EXPECT_EQ(scene.label->text, "OK");
    EXPECT_TRUE(scene.block->activeSelf());
    EXPECT_TRUE(scene.waiting->activeSelf());
}

TEST(BriefingTyper, HidingAndShowingRestartsFromTheFirstCharacterAtTheSamePace) {
    const std::string text = fortyCharacters();
    // An even and an odd count: after 10 frames a character has just appeared, after 11 the next
    // one is half due. That half step must not change the pace after the restart.
    for (int framesBefore : {10, 11}) {
        BriefingScene scene(text);
        scene.h.frames(framesBefore);
        ASSERT_EQ(scene.shown(), framesBefore / 2);
        scene.block->setActive(false);
        scene.h.frames(3);
        scene.block->setActive(true);
        EXPECT_EQ(scene.label->text, "") << "after " << framesBefore;
        scene.h.frames(1);
        EXPECT_LE(scene.shown(), 1) << "after " << framesBefore;
        // With the frame above this makes 40 frames since showing, hence 20 characters. The 41
        // frames that follow reach frame 81, where the text is complete and the button appears.
        scene.h.frames(39);
        EXPECT_EQ(scene.label->text, utf16Prefix(text, 20)) << "after " << framesBefore << ": one character every second frame";
        scene.h.frames(41);
        EXPECT_EQ(scene.label->text, text) << "after " << framesBefore;
        EXPECT_TRUE(scene.waiting->activeSelf()) << "after " << framesBefore;
    }
}

TEST(BriefingTyper, TypingNeverCutsACharacter) {
    // A character beyond the basic plane counts two units and appears whole with the second.
    const std::string text = "A\xF0\x9F\x98\x80" "B\xE4\xB8\xAD";
    BriefingScene scene(text, false);
    // One frame starts the typer but is too short for a character, so the calls below begin at the
    // first unit.
    scene.h.frames(1);
    // The text has five units: A, two for the second character, B and one for the last. The second
    // call shows no change because it reaches half a character, and the sixth shows that calls
    // past the end do no harm. The literals are split before "B" because B is a hex digit and
    // would be read as part of the escape.
    const std::string expected[] = {"A", "A", "A\xF0\x9F\x98\x80", "A\xF0\x9F\x98\x80" "B", text, text};
    for (const std::string& after : expected) {
        scene.typer->typerText();
        EXPECT_EQ(scene.label->text, after);
    }
}

TEST(BriefingTyper, ANewMessageStartsOverAtOnce) {
    BriefingScene scene(fortyCharacters());
    scene.h.frames(20);
    // Ten characters of the old text are showing at this point. The new one has three, so it needs
    // six frames, and the button follows in the seventh.
    scene.typer->yaz("第二条");
    EXPECT_EQ(scene.label->text, "");
    scene.h.frames(6);
    EXPECT_EQ(scene.label->text, "第二条");
    scene.h.frames(1);
    EXPECT_TRUE(scene.waiting->activeSelf());
}

// The typer also has no root object here, and its list of waiting objects holds a null entry that
// must be skipped.
TEST(BriefingTyper, WithoutLabelOrSoundNothingBreaks) {
    test::Headless h;
    TextTyping* typer = nullptr;
    engine::SceneObject* waiting = nullptr;
    h.load([&](engine::Scene& s) {
        typer = s.createObject("Bare").addComponent<TextTyping>();
        typer->isMissionDesc = true;
        waiting = &s.createObject("Continue");
        typer->finishObj = {waiting, nullptr};
    });
    h.frames(1);
    EXPECT_TRUE(waiting->activeSelf()) << "nothing to type";
    typer->yaz("abc");
    typer->typerText();
    // 260 frames are 5.2 s, long enough to pass the four-second closing time with no root object
    // to close.
    h.frames(260);
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);
}

} // namespace
