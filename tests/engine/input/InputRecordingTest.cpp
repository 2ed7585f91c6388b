/*
 * Checks that recorded input survives a trip through a file and drives a second session to the
 * same result, and that damaged recordings are handled predictably. A scripted session is
 * recorded, saved, loaded and replayed into a fresh one with the same mapping, and what a
 * component read on each frame is compared. The other test parses handwritten text: a broken
 * structure yields no recording and one error, while a bad event is dropped with its own log line
 * and the rest of its frame is kept.
 */
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace input_recording_test {

using engine::Input;
using engine::Key;

// Writes down what a game component would read each frame.
class Reader : public engine::Component {
public:
    void onFrame() override {
        Input* in = runtime().system<Input>();
        // Joining the values into one string per frame lets a plain vector comparison check both
        // the values and the number of frames.
        frames.push_back(engine::cat(in->axis("sagsol"), ' ', in->axis("Horizontal"), ' ', in->keyWentDown(Key::Q), ' ',
                                     in->buttonHeld("Jump"), ' ', in->pointerPosition().x, ' ', in->touches().size()));
    }
    std::vector<std::string> frames;
};

// One axis is driven by the mouse alone and the other by keys alone, so both sources are covered.
engine::InputMapping mapping() {
    engine::InputMapping m;
    m.axes.push_back({"sagsol", Key::None, Key::None, Key::None, Key::None, engine::AxisBinding::Mouse::X, 0.1f});
    m.axes.push_back({"Horizontal", Key::D, Key::A, Key::None, Key::None, engine::AxisBinding::Mouse::None, 0.0f});
    m.buttons.push_back({"Jump", Key::Space, Key::None});
    return m;
}

struct Session {
    test::Headless h;
    Input* input;
    Reader* reader = nullptr;
    Session() {
        // The input system is added before the scene loads, because Reader looks it up in the
        // runtime on each frame.
        input = &h.runtime().addSystem(std::make_unique<Input>());
        input->setMapping(mapping());
        h.load([&](engine::Scene& s) { reader = s.createObject("Player").addComponent<Reader>(); });
    }
};

TEST(InputRecording, AReplayedSessionGivesTheSameFrames) {
    Session live;
    live.input->startRecording();
    for (int f = 0; f < 30; ++f) {
        if (f == 2) live.input->keyDown(Key::Q);
        if (f == 3) live.input->keyUp(Key::Q);
        if (f % 5 == 0) live.input->mouseMotion({static_cast<float>(f), 0});
        if (f == 4) live.input->setAxis("Horizontal", 0.75f);
        if (f == 6) live.input->setButton("Jump", true);
        if (f == 9) live.input->touchBegan(1, {40, 60});
        if (f == 12) live.input->touchMoved(1, {44, 61});
        if (f == 15) live.input->touchEnded(1, {44, 61});
        // Horizontal was set directly at step 4 and is now driven by its mapped key, so the replay
        // has to reproduce both routes.
        if (f == 20) live.input->keyDown(Key::A);
        if (f == 22) live.input->wheel({0, -2});
        live.h.frames(1);
    }
    const engine::InputRecording recording = live.input->stopRecording();
    const auto file = live.h.folder() / "session.json";
    ASSERT_TRUE(recording.save(file));
    const auto loaded = engine::InputRecording::load(file);
    ASSERT_TRUE(loaded);
    // Checking the frame count here separates a loss in the file from a fault in the replay.
    EXPECT_EQ(loaded->frames.size(), recording.frames.size());

    Session again;
    // Replay starts before the first frame, just as recording did, so both sessions line up from
    // frame 0.
    again.input->replay(*loaded);
    again.h.frames(30);
    EXPECT_EQ(again.reader->frames, live.reader->frames);
    // The last scripted input is the mouse motion at step 25, so after 30 frames the replay must
    // have ended by itself.
    EXPECT_FALSE(again.input->replaying());
}

TEST(InputRecording, BrokenFilesAreRefusedAndBadEventsSkippedWithOneLineEach) {
    // Stops right after the "frames" key, so each case supplies the value and the closing brace.
    const std::string head = R"({"format": "sniper-input", "version": 1, "frames": )";
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"{not json", "not valid JSON"},
        {R"({"format": "other", "version": 1, "frames": []})", "\"format\" must be"},
        {R"({"format": 7, "version": 1, "frames": []})", "\"format\" must be"},
        {R"({"format": "sniper-input", "version": 2, "frames": []})", "unsupported \"version\""},
        {head + R"({}})", "\"frames\" must be an array"},
        {head + R"([{"frame": 3, "events": []}, {"frame": 1, "events": []}]})", "frame 1 is not after frame 3"},
        {head + R"([{"frame": -1, "events": []}]})", "needs \"frame\""},
    };
    for (const auto& [text, message] : refused) {
        // A new capture for each case keeps the count of one error tied to that text alone.
        engine::log::Capture log;
        EXPECT_FALSE(engine::InputRecording::parse(text, "bad.json")) << text;
        EXPECT_EQ(log.count(engine::log::Level::Error), 1) << text;
        EXPECT_TRUE(log.contains("input recording bad.json: ")) << text;
        EXPECT_TRUE(log.contains(message)) << text;
    }

    engine::log::Capture log;
    // Five of the seven events are bad: an unknown key, an axis without a value, a fractional
    // touch id, an unknown event and a button with an extra member.
    const auto partly = engine::InputRecording::parse(head + R"([{"frame": 0, "events": [
        {"keyDown": "Q"}, {"keyDown": "F13"}, {"axis": "sagsol"}, {"touchBegan": 1.5, "at": [0, 0]},
        {"jump": true}, {"button": "Jump", "held": true, "extra": 1}, {"pointer": [1, 2]}]}]})",
                                                      "partly.json");
    ASSERT_TRUE(partly);
    ASSERT_EQ(partly->frames.size(), 1u);
    EXPECT_EQ(partly->frames[0].events.size(), 2u); // keyDown Q and pointer
    EXPECT_EQ(log.count("partly.json: frame 0, event"), 5);
    EXPECT_TRUE(log.contains("unknown key \"F13\""));
    // Event indices count from zero, so [4] is the fifth entry, "jump".
    EXPECT_TRUE(log.contains("event [4]: unknown event"));

    // Numbers a float cannot hold are bad events, not infinities fed to the game.
    engine::log::Capture rangeLog;
    // 1e300 and 1e39 fit a double but exceed the float maximum of about 3.4e38. One such
    // coordinate rejects the whole event, even when the other is 0.
    const auto huge = engine::InputRecording::parse(head + R"([{"frame": 0, "events": [
        {"axis": "sagsol", "value": 1e300}, {"pointer": [1e300, 0]}, {"mouseMotion": [0, -1e39]}]}]})",
                                                    "huge.json");
    ASSERT_TRUE(huge);
    // The frame itself remains although all of its events were dropped.
    EXPECT_TRUE(huge->frames[0].events.empty());
    EXPECT_EQ(rangeLog.count("huge.json: frame 0, event"), 3);

    EXPECT_FALSE(engine::InputRecording::load("/nonexistent/session.json"));
}

} // namespace input_recording_test
