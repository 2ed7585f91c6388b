/*
 * Drives an AnimationPlayer through a headless runtime with fixed frames and checks clip times,
 * weights, events and log lines against values worked out by hand. The fixture's build() loads a
 * one-object scene holding the player and an event sink; a test then starts clips, steps frames
 * and reads the state back. Clip time moves on only when frames are run, so the order of play
 * calls and frames() is part of what each test states. The last test takes the other road, from
 * scene-file text through the parser into a loaded scene, and then feeds malformed clips to the
 * shared error checker.
 */
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDescription.h"
#include "tests/support/Headless.h"

#include "tests/engine/anim/ClipFieldErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::PlayMode;
using engine::QueueMode;
using engine::WrapMode;

// Receives clip events by name, like the game's components do.
class EventSink : public engine::Component {
public:
    // Clip events carry a name as text, and these registrations tie that name to a method. An
    // event's operation must match the string here, not the C++ name.
    static void describe(engine::TypeBuilder<EventSink>& type) {
        type.operation("footstep", &EventSink::footstep).operation("hit", &EventSink::hit).operation("vanish", &EventSink::vanish);
    }
    // The frame number in the entry lets a test check when the event fired, not just that it did.
    void footstep() { calls.push_back("footstep@" + std::to_string(runtime().clock().frameCount())); }
    void hit(float amount) { calls.push_back("hit " + std::to_string(static_cast<int>(amount))); }
    // Destroys the object that holds both this sink and the player while the player is still
    // handing out events.
    void vanish() { scene().destroyNow(object()); }
    std::vector<std::string> calls;
};

AnimationClip clip(std::string name, float length, WrapMode wrap = WrapMode::Once, int layer = 0, float speed = 1.0f) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrap = wrap;
    c.layer = layer;
    c.speed = speed;
    return c;
}

// Frames of 0.1 s keep the arithmetic readable.
class AnimationPlayerTest : public ::testing::Test {
protected:
    // Physics steps at the same 0.1 s as the frames, so h.frames(n) stands for n tenths of a
    // second at time scale 1.
    test::Headless h{test::HeadlessOptions{.seed = 1, .frameTime = 0.1f, .physicsStep = 0.1f}};
    AnimationPlayer* player = nullptr;
    EventSink* sink = nullptr;

    // The fields are filled in while the scene is being built, before the component goes live, so
    // that an automatic default clip is already known at enable time. A second call loads a new
    // scene and points player and sink at its objects; pointers kept from the earlier one must not
    // be used.
    void build(std::vector<AnimationClip> clips, std::string defaultClip = {}, bool automatic = false) {
        h.load([&](engine::Scene& s) {
            engine::SceneObject& o = s.createObject("Soldier");
            sink = o.addComponent<EventSink>();
            player = o.addComponent<AnimationPlayer>();
            player->clips = clips;
            player->defaultClip = defaultClip;
            player->playAutomatically = automatic;
        });
    }
};

TEST_F(AnimationPlayerTest, OnceClipRunsItsLengthOverSpeedThenStopsAndRewinds) {
    build({clip("Fire", 1.0f, WrapMode::Once, 0, 2.0f)});
    ASSERT_TRUE(player->play("Fire"));
    h.frames(2);
    // Two frames are 0.2 s, at speed 2 that is 0.4 s of a 1 s clip.
    EXPECT_NEAR(player->normalizedTime("Fire"), 0.4f, 1e-5f);
    EXPECT_TRUE(player->isPlaying("Fire"));
    h.frames(3); // 0.5 s at speed 2 reaches the end
    EXPECT_FALSE(player->isPlaying("Fire"));
    EXPECT_FALSE(player->isPlaying());
    // Compared exactly, because a finished once clip is set back to zero and not left near its
    // end.
    EXPECT_EQ(player->normalizedTime("Fire"), 0.0f);
}

TEST_F(AnimationPlayerTest, LoopKeepsCountingAndClampHoldsTheLastPose) {
    // The clips sit on different layers, so starting "Aim" does not stop "Run".
    build({clip("Run", 0.5f, WrapMode::Loop), clip("Aim", 0.5f, WrapMode::Clamp, 1)});
    player->play("Run");
    player->play("Aim");
    h.frames(12);
    EXPECT_TRUE(player->isPlaying("Run"));
    // Normalised time of a loop is not wrapped: 1.2 s over a length of 0.5 s gives 2.4, that is
    // two full passes and 0.4 of the third.
    EXPECT_NEAR(player->normalizedTime("Run"), 2.4f, 1e-4f);
    // A clamped clip still counts as playing after its end, unlike a once clip.
    EXPECT_TRUE(player->isPlaying("Aim"));
    // The pose lists the layer 0 clip before the layer 1 clip, and its sample times are already
    // wrapped or clamped to the clip length.
    const auto pose = player->pose();
    ASSERT_EQ(pose.size(), 2u);
    EXPECT_NEAR(pose[0].sampleTime, 0.2f, 1e-4f); // 1.2 s into a 0.5 s loop
    EXPECT_NEAR(pose[1].sampleTime, 0.5f, 1e-6f); // held at the end
}

TEST_F(AnimationPlayerTest, PlayRestartsAndStopsOnlyItsLayerUnlessAskedToStopAll) {
    build({clip("Walk", 1.0f, WrapMode::Loop), clip("Idle", 1.0f, WrapMode::Loop), clip("Wave", 1.0f, WrapMode::Loop, 1)});
    player->play("Walk");
    player->play("Wave");
    h.frames(3);
    // "Idle" shares layer 0 with "Walk" and replaces it, while "Wave" on layer 1 goes on.
    player->play("Idle");
    EXPECT_FALSE(player->isPlaying("Walk"));
    EXPECT_TRUE(player->isPlaying("Wave"));
    EXPECT_EQ(player->clipTime("Idle"), 0.0f);
    player->play("Wave"); // playing again starts from the beginning
    EXPECT_EQ(player->clipTime("Wave"), 0.0f);
    // StopAll reaches across layers, so "Wave" ends although "Walk" is on another one.
    player->play("Walk", PlayMode::StopAll);
    EXPECT_FALSE(player->isPlaying("Wave"));
    EXPECT_FALSE(player->isPlaying("Idle"));
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsOverTheFadeTimeAndRepeatingItDoesNotRestart) {
    build({clip("Idle", 2.0f, WrapMode::Loop), clip("Run", 2.0f, WrapMode::Loop)});
    player->play("Idle");
    for (int i = 0; i < 2; ++i) {
        // A fade of 0.4 s moves the weight by 0.25 a frame. Were the repeated call to restart the
        // fade or the clip, the weight would stay at 0.25 and the clip time at 0.1 s.
        player->crossFade("Run", 0.4f); // the soldier asks every frame
        h.frames(1);
    }
    EXPECT_NEAR(player->weight("Run"), 0.5f, 1e-5f);
    EXPECT_NEAR(player->weight("Idle"), 0.5f, 1e-5f);
    EXPECT_NEAR(player->clipTime("Run"), 0.2f, 1e-5f);
    for (int i = 0; i < 2; ++i) {
        player->crossFade("Run", 0.4f);
        h.frames(1);
    }
    EXPECT_NEAR(player->weight("Run"), 1.0f, 1e-5f);
    // The outgoing clip is stopped once its weight has reached zero, not merely left silent.
    EXPECT_FALSE(player->isPlaying("Idle"));
    EXPECT_NEAR(player->clipTime("Run"), 0.4f, 1e-5f);
}

TEST_F(AnimationPlayerTest, QueuedClipStartsWhenTheOthersEndAndStopDropsTheQueue) {
    build({clip("GunOn", 0.3f), clip("Idle", 1.0f, WrapMode::Loop), clip("Walk", 1.0f, WrapMode::Loop)});
    player->play("GunOn");
    ASSERT_TRUE(player->playQueued("Idle"));
    // "GunOn" lasts 0.3 s, so after two frames it still holds the queue back and the third frame
    // lets "Idle" in.
    h.frames(2);
    EXPECT_FALSE(player->isPlaying("Idle"));
    h.frames(1);
    EXPECT_TRUE(player->isPlaying("Idle"));
    EXPECT_FALSE(player->isPlaying("GunOn"));

    player->playQueued("Walk"); // behind a loop: waits until the loop is stopped
    h.frames(20);
    EXPECT_FALSE(player->isPlaying("Walk"));
    // Stopping must also empty the queue; otherwise "Walk" would find nothing playing and start on
    // the next frame.
    player->stop();
    h.frames(1);
    EXPECT_FALSE(player->isPlaying());

    ASSERT_TRUE(player->playQueued("Walk")); // nothing playing: starts at once
    EXPECT_TRUE(player->isPlaying("Walk"));
}

TEST_F(AnimationPlayerTest, DefaultClipPlaysOnEnableWhenAutomatic) {
    // No frame is run before the first check: the default clip starts as the component is enabled
    // during the load.
    build({clip("idle", 1.0f, WrapMode::Loop)}, "idle", true);
    EXPECT_TRUE(player->isPlaying("idle"));
    player->stop();
    // The stop comes first so that a playing clip after the toggle can only have been started by
    // enabling.
    player->setEnabled(false);
    player->setEnabled(true);
    EXPECT_TRUE(player->isPlaying("idle"));
    player->playAutomatically = false;
    player->stop();
    player->setEnabled(false);
    player->setEnabled(true);
    EXPECT_FALSE(player->isPlaying());
    // play() without a name starts the default clip, whether or not automatic play is on.
    EXPECT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying("idle"));
}

TEST_F(AnimationPlayerTest, NormalisedTimeIsSettableAndGameTimeScaleSlowsTheClip) {
    build({clip("Bolt", 2.0f)});
    player->play("Bolt");
    ASSERT_TRUE(player->setNormalizedTime("Bolt", 0.5f));
    EXPECT_NEAR(player->clipTime("Bolt"), 1.0f, 1e-6f);
    // At half time scale a frame gives 0.05 s of game time. Two of them are 0.1 s of a 2 s clip,
    // which adds 0.05 to the 0.5 set above.
    h.runtime().clock().setTimeScale(0.5f);
    h.frames(2);
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.55f, 1e-5f);
    // The new speed applies from the present time onward: 0.05 s at speed 4 is 0.2 s, or 0.1 of
    // the clip, and 0.55 becomes 0.65.
    ASSERT_TRUE(player->setSpeed("Bolt", 4.0f));
    h.frames(1); // 0.05 s of game time at speed 4
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.65f, 1e-5f);
}

TEST_F(AnimationPlayerTest, EventsCallOperationsOnTheObjectOncePerPass) {
    AnimationClip run = clip("Run", 0.4f, WrapMode::Loop);
    // Event times are in seconds of clip time, not fractions of the length.
    run.events.push_back({0.25f, "footstep", {}});
    AnimationClip shot = clip("Shot", 0.2f);
    shot.events.push_back({0.2f, "hit", 3.0f}); // at the very end of a once clip
    build({run, shot});
    player->play("Run");
    h.frames(10); // 1.0 s: passes 0.25, 0.65 but not 1.05
    // The event at 0.25 s is passed in the frame that reaches 0.3 s, and the second pass at 0.65 s
    // in the one that reaches 0.7 s, hence frames 3 and 7.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"footstep@3", "footstep@7"}));
    sink->calls.clear();
    player->play("Shot", PlayMode::StopAll);
    // One frame more than the clip needs, so an event fired again after the end would show up as a
    // second entry.
    h.frames(3);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"hit 3"}));
}

TEST_F(AnimationPlayerTest, AnEventThatDestroysTheObjectEndsTheFrameSafely) {
    AnimationClip die = clip("Die", 0.1f);
    die.events.push_back({0.05f, "vanish", {}});
    // Both events fall within the same 0.1 s frame. After the first has destroyed the object, the
    // player must leave the loop without going on to this one.
    die.events.push_back({0.06f, "footstep", {}});
    build({die});
    engine::Ref<engine::SceneObject> soldier = player->object().ref();
    player->play("Die");
    // The second frame checks that the runtime carries on without the object. Afterwards player
    // and sink point at nothing, so the test looks only at the Ref.
    h.frames(2);
    EXPECT_FALSE(soldier);
}

// Huge but finite times and speeds, and a zero-length clip added from code, must not hang the
// frame: the pass counter of a looping clip's events has to keep moving.
TEST_F(AnimationPlayerTest, LoopEventsTerminateForHugeTimesSpeedsAndZeroLength) {
    // One pass is 0.4 s, so at speed 1e30 a single frame spans about 2.5e29 passes. At a time of
    // 1e20 the gap between neighbouring floats is far larger than 0.4, so adding a pass length
    // changes nothing; a loop that steps by time would never end.
    AnimationClip run = clip("Run", 0.4f, WrapMode::Loop);
    run.events.push_back({0.25f, "footstep", {}});
    struct Case {
        const char* what;
        std::function<void(AnimationPlayer&)> set;
    };
    const std::vector<Case> cases = {
        {"huge speed", [](AnimationPlayer& p) { p.setSpeed("Run", 1e30f); }},
        {"huge time", [](AnimationPlayer& p) { p.setClipTime("Run", 1e20f); }},
        {"overflowing speed", [](AnimationPlayer& p) { p.setSpeed("Run", 3e38f); }},
        {"zero length", [](AnimationPlayer& p) {
             // The copy keeps the name "Run" and its event, so the playing clip is the one that
             // gets a length of zero.
             AnimationClip flat = p.clips.front();
             flat.length = 0.0f;
             p.addClip(flat);
         }},
    };
    for (const Case& c : cases) {
        // A new scene for each case gives an empty call list and an undisturbed clip.
        build({run});
        player->play("Run");
        c.set(*player);
        h.frames(3);
        // Three frames with at most 65 calls in each: the player may drop events when a frame
        // spans too many passes, but it must stay within this bound.
        EXPECT_LE(sink->calls.size(), 3u * 65u) << c.what;
    }
}

// Each call names a clip the player does not have: a documented neutral result and one log line.
TEST_F(AnimationPlayerTest, MissingClipsGiveNeutralResultsAndOneLogLinePerName) {
    build({clip("Idle", 1.0f)});
    struct Case {
        const char* what;
        std::function<bool(AnimationPlayer&)> call;
    };
    // Each entry returns true when the call gave its neutral answer, so the negations belong to
    // calls that report failure with false.
    const std::vector<Case> cases = {
        {"play", [](AnimationPlayer& p) { return !p.play("Ghost"); }},
        {"crossFade", [](AnimationPlayer& p) { return !p.crossFade("Ghost", 0.3f); }},
        {"playQueued", [](AnimationPlayer& p) { return !p.playQueued("Ghost"); }},
        {"stop", [](AnimationPlayer& p) { return !p.stop("Ghost"); }},
        {"isPlaying", [](AnimationPlayer& p) { return !p.isPlaying("Ghost"); }},
        {"length", [](AnimationPlayer& p) { return p.length("Ghost") == 0.0f; }},
        {"normalizedTime", [](AnimationPlayer& p) { return p.normalizedTime("Ghost") == 0.0f; }},
        {"setNormalizedTime", [](AnimationPlayer& p) { return !p.setNormalizedTime("Ghost", 0.5f); }},
        {"weight", [](AnimationPlayer& p) { return p.weight("Ghost") == 0.0f; }},
        {"speed", [](AnimationPlayer& p) { return p.speed("Ghost") == 0.0f; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.call(*player)) << c.what;
    h.frames(3);
    // All ten calls above name the same clip, and together they may log it once, so a call
    // repeated every frame cannot flood the log.
    EXPECT_EQ(h.log().count("\"Ghost\": no such clip"), 1);
    EXPECT_FALSE(player->isPlaying());
    // Non-finite numbers are refused and leave the clip as it was.
    player->play("Idle");
    EXPECT_FALSE(player->crossFade("Idle", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(player->setNormalizedTime("Idle", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(player->setSpeed("Idle", std::numeric_limits<float>::quiet_NaN()));
    h.frames(1);
    // One frame of a 1 s clip at its normal speed gives 0.1. Had any refused value been stored,
    // the time would be off or not a number.
    EXPECT_NEAR(player->normalizedTime("Idle"), 0.1f, 1e-5f);
}

// Scene files: clips as objects; malformed clips are errors naming the field.
TEST(AnimationClipFile, ReadsClipsAndReportsMalformedOnes) {
    // The parser looks component types up by name, so the registration has to come before parse().
    engine::Registry::global().add<AnimationPlayer>("AnimationPlayer");
    const std::string good = R"({"format": "sniper-scene", "version": 1, "objects": [{"name": "Rifle", "components": [
        {"type": "AnimationPlayer", "fields": {"defaultClip": "Idle", "clips": [
            {"name": "Idle", "length": 2, "wrap": "loop"},
            {"name": "Bolt", "length": 1.5, "speed": 0.5, "layer": 1, "events": [{"time": 0.35, "call": "eject", "arg": 2}]}]}}]}]})";
    auto parsed = engine::SceneDescription::parse(good, "rifle.json");
    ASSERT_TRUE(parsed.description) << (parsed.errors.empty() ? "" : parsed.errors.front());
    test::Headless h;
    // The builder holds parsed by reference and runs inside loadSceneNow(), so parsed must outlive
    // the load.
    h.runtime().setSceneBuilder(0, "rifle", [&](engine::Scene& s) { parsed.description->build(s); });
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    auto* p = h.scene().findByName("Rifle")->getComponent<AnimationPlayer>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->clips.size(), 2u);
    EXPECT_EQ(p->clips[0].wrap, WrapMode::Loop);
    EXPECT_EQ(p->clips[1].layer, 1);
    EXPECT_EQ(p->speed("Bolt"), 0.5f);
    ASSERT_EQ(p->clips[1].events.size(), 1u);
    EXPECT_EQ(p->clips[1].events[0].operation, "eject");
    // The argument is a variant, and a whole number in the file is kept as an int. std::get throws
    // if another type is held.
    EXPECT_EQ(std::get<int>(p->clips[1].events[0].argument), 2);
    // The file says nothing about automatic play, so this also pins down that it is on by default.
    EXPECT_TRUE(p->isPlaying("Idle"));

    // Each pair is one clip entry and a piece of the message it must cause. The pieces are matched
    // as substrings of the first error.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"length": 1})", "needs a \"name\""},
        {R"({"name": "A", "length": 0})", "\"length\" must be a number above 0"},
        {R"({"name": "A", "wrap": "bounce"})", "\"wrap\" must be"},
        {R"({"name": "A", "length": 1, "events": [{"time": 2, "call": "x"}]})", "from 0 to the clip length"},
        {R"({"name": "A", "events": [{"time": 0}]})", "has no \"call\""},
        {R"("Idle")", "must be an object"},
        // Numbers a float cannot hold would turn into infinities at play time.
        {R"({"name": "A", "length": 1e300})", "\"length\" must be a number above 0"},
        {R"({"name": "A", "speed": -1e300})", "\"speed\" must be a number"},
    };
    test::expectClipFieldErrors("AnimationPlayer", bad);
}

} // namespace
