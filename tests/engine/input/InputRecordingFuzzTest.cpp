// Seeded mutation fuzzing of recorded input sessions: a damaged recording must be refused or
// read with its bad events skipped, never crash or trip a sanitizer, and whatever still reads
// must replay into the input system.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using engine::Input;
using engine::Key;

// These are spliced into the text verbatim, so string tokens carry their own quotes. They mix JSON
// punctuation, numbers at or just past the 32-bit, 64-bit and double limits, names the recording
// itself uses, and strings holding a NUL escape, raw bytes that are not UTF-8 and half a surrogate
// pair.
const char* const kTokens[] = {"{",
                               "}",
                               "[",
                               "]",
                               ",",
                               ":",
                               "null",
                               "true",
                               "false",
                               "0",
                               "-1",
                               "1e400",
                               "-1e309",
                               "2147483648",
                               "-2147483649",
                               "18446744073709551615",
                               "18446744073709551616",
                               "0.5",
                               "\"\"",
                               "\"frame\"",
                               "\"events\"",
                               "\"keyDown\"",
                               "\"keyUp\"",
                               "\"pointer\"",
                               "\"mouseMotion\"",
                               "\"wheel\"",
                               "\"touchBegan\"",
                               "\"touchMoved\"",
                               "\"touchEnded\"",
                               "\"touchCancelled\"",
                               "\"at\"",
                               "\"axis\"",
                               "\"value\"",
                               "\"button\"",
                               "\"held\"",
                               "\"Q\"",
                               "\"Escape\"",
                               "\"sagsol\"",
                               "\"Jump\"",
                               "[1, 2, 3]",
                               "[]",
                               "\"\\u0000\"",
                               "\"\xff\xfe\"",
                               "\"\\ud800\""};

// Applies one random edit and returns the result. Each choice is drawn from the caller's
// generator, so the same seed repeats the same damage.
std::string mutate(std::mt19937& rng, std::string text) {
    // Yields an index from 0 to n - 1. n must not be zero, since n - 1 would wrap around, which is
    // why empty text is handled before a position is drawn.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    if (text.empty()) return kTokens[pick(std::size(kTokens))];
    const std::size_t at = pick(text.size());
    switch (pick(5)) {
        case 0:
            text[at] = static_cast<char>(pick(256));
            break;
        case 1:
            // Removes 1 to 16 characters; erase stops at the end of the text, so a position 3 from
            // the end loses at most 3.
            text.erase(at, 1 + pick(16));
            break;
        case 2:
            text.insert(at, kTokens[pick(std::size(kTokens))]);
            break;
        case 3:
            // Copies 1 to 64 characters from elsewhere in the text, which can produce repeated
            // keys, events or whole frames.
            text.insert(at, text.substr(pick(text.size()), 1 + pick(64)));
            break;
        default: {
            // Swap a value for another token, keeping most of the structure intact.
            const std::size_t end = text.find_first_of(",}]", at);
            // With "at" on the 1 of "12," the 12 becomes the token; on the 2 only that digit goes,
            // giving something like 1null. A position already on a delimiter replaces nothing and
            // just inserts. With no delimiter left, the text stays as it was.
            if (end != std::string::npos) text.replace(at, end - at, kTokens[pick(std::size(kTokens))]);
            break;
        }
    }
    return text;
}

// Recording and replay both use this setup, so the axis and button names in the events mean the
// same in each. The runtime owns the input system; the pointer is only borrowed from it.
struct Session {
    test::Headless h;
    Input* input;
    Session() {
        input = &h.runtime().addSystem(std::make_unique<Input>());
        engine::InputMapping m;
        m.axes.push_back({"sagsol", Key::None, Key::None, Key::None, Key::None, engine::AxisBinding::Mouse::X, 0.1f});
        m.buttons.push_back({"Jump", Key::Space, Key::None});
        input->setMapping(m);
        h.load([](engine::Scene& s) { s.createObject("Player"); });
    }
};

/// A session with every kind of event, as the game records it.
std::string recordedSession() {
    Session live;
    live.input->startRecording();
    for (int f = 0; f < 24; ++f) {
        if (f == 1) live.input->keyDown(Key::Q);
        if (f == 2) live.input->keyUp(Key::Q);
        if (f == 3) live.input->pointerMoved({10, 20});
        if (f % 4 == 0) live.input->mouseMotion({static_cast<float>(f), -1});
        if (f == 5) live.input->wheel({0, -2});
        if (f == 6) live.input->touchBegan(1, {40, 60});
        if (f == 7) live.input->touchMoved(1, {44, 61});
        if (f == 8) live.input->touchEnded(1, {44, 61});
        if (f == 9) live.input->touchBegan(2, {1, 1});
        if (f == 10) live.input->touchCancelled(2);
        if (f == 11) live.input->setAxis("sagsol", 0.5f);
        if (f == 12) live.input->setButton("Jump", true);
        // Input is delivered before the frame runs, so the events of step f belong to that frame.
        live.h.frames(1);
    }
    return live.input->stopRecording().toJson();
}

TEST(InputRecordingFuzz, DamagedRecordingsAreRefusedOrReplayed) {
    engine::log::setPrinting(false);
    const std::string original = recordedSession();
    // The undamaged text has to parse first, or later refusals would say nothing about the
    // mutations.
    ASSERT_TRUE(engine::InputRecording::parse(original, "session.json"));

    std::mt19937 rng(20261230);
    // One session serves all rounds, so each recording starts on whatever input state the previous
    // one left behind.
    Session replay;
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        // The remainder is 0 to 2, giving one to three edits stacked on a fresh copy of the
        // original.
        const int mutations = 1 + static_cast<int>(rng() % 3);
        for (int m = 0; m < mutations; ++m) text = mutate(rng, std::move(text));
        const auto recording = engine::InputRecording::parse(text, "fuzz.json");
        if (!recording) continue;
        ++read;
        // Frame numbers must strictly increase, so a duplicate fails too. Starting at 1 leaves
        // recordings of zero or one frame with no pair to compare.
        for (std::size_t f = 1; f < recording->frames.size(); ++f)
            ASSERT_LT(recording->frames[f - 1].frame, recording->frames[f].frame) << "round " << round << ": " << text;
        // What reads must also play: the events go through the input system as a player's would.
        replay.input->replay(*recording);
        // The original spans 24 frames, so 30 play it to its end; events that a mutation moved to
        // a later frame may not be reached.
        replay.h.frames(30);
    }
    // Guards against a run in which nearly every text is refused and the ordering and replay
    // checks hardly execute.
    EXPECT_GT(read, 40) << "the mutations should leave some recordings readable";
}

} // namespace
