/*
 * Checks that bones follow the tracks a PoseAnimator pairs, by clip name, with the clips an
 * AnimationPlayer is playing. A test builds a small soldier, starts clips on the player, steps
 * fixed 0.1 s frames and compares bone transforms with values worked out by hand. Key times are
 * fractions of the clip's length, so with the 1 s clips used in most tests one frame is 0.1 of the
 * way. Blending, the return to rest, the avoidance of needless writes and the reporting of bad
 * data are covered too. The last test takes the same data through a scene file and template
 * copies.
 */
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/PoseAnimator.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/Headless.h"

#include "tests/engine/anim/ClipFieldErrors.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace pose_animator_test {

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::PoseAnimator;
using engine::PoseClip;
using engine::PoseInterpolation;
using engine::PoseKey;
using engine::PoseTrack;
using engine::Quat;
using engine::Vec3;
using engine::WrapMode;

// The length is in seconds and turns the player's time into the 0..1 position at which keys are
// looked up. Clips on a higher layer lie over those on lower ones.
AnimationClip clip(std::string name, float length, WrapMode wrap = WrapMode::Loop, int layer = 0) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrap = wrap;
    c.layer = layer;
    return c;
}

/// A track turning `bone` about X through the given (time, degrees) keys.
PoseTrack swing(std::string bone, std::vector<std::pair<float, float>> keys,
                PoseInterpolation interpolation = PoseInterpolation::Linear) {
    PoseTrack t;
    t.bone = std::move(bone);
    t.interpolation = interpolation;
    // The key's position stays empty, because this track turns the bone and leaves its place
    // alone.
    for (auto [time, degrees] : keys) t.keys.push_back(PoseKey{time, Vec3{degrees, 0, 0}, {}});
    return t;
}

// The counterpart of swing(): a track that moves `bone` through (time, local position) keys.
PoseTrack slide(std::string bone, std::vector<std::pair<float, Vec3>> keys,
                PoseInterpolation interpolation = PoseInterpolation::Linear) {
    PoseTrack t;
    t.bone = std::move(bone);
    t.interpolation = interpolation;
    // Both flags are set so that the empty rotations in the keys below are not taken as a turn to
    // zero.
    t.rotates = false;
    t.moves = true;
    for (auto [time, at] : keys) t.keys.push_back(PoseKey{time, {}, at});
    return t;
}

// The angle in degrees between the bone's whole local rotation and a pure X turn of `expectedX`.
// It has no sign and also grows with a stray turn about Y or Z, so the tests need just an upper
// bound.
float degreesFrom(const engine::Transform& t, float expectedX) {
    return engine::angleBetween(t.localRotation(), Quat::fromEuler(expectedX, 0, 0));
}

// Frames of 0.1 s; the soldier has two legs and an arm with a hand under it. The right leg
// starts turned and moved, so rest is not the identity.
class PoseAnimatorTest : public ::testing::Test {
protected:
    // With this frame time h.frames(n) moves the player on by n * 0.1 s, which the expected values
    // below count on.
    test::Headless h{test::HeadlessOptions{.seed = 1, .frameTime = 0.1f, .physicsStep = 0.1f}};
    // These pointers reach into the loaded scene, which owns the objects. A new load has to set
    // them again, as build() does.
    AnimationPlayer* player = nullptr;
    PoseAnimator* animator = nullptr;
    engine::Transform* legLeft = nullptr;
    engine::Transform* legRight = nullptr;
    engine::Transform* arm = nullptr;
    engine::Transform* hand = nullptr;
    const Quat kRightRest = Quat::fromEuler(0, 0, 10);
    const Vec3 kRightAt{0.1f, 0.9f, 0};

    // Loads a fresh soldier with the player and the animator on the same object, so the animator's
    // `player` field can stay unset. An empty `defaultClip` leaves it to the test to start a clip.
    void build(std::vector<AnimationClip> clips, std::vector<PoseClip> poses, std::string defaultClip = {}) {
        h.load([&](engine::Scene& s) {
            engine::SceneObject& o = s.createObject("Soldier");
            player = o.addComponent<AnimationPlayer>();
            player->clips = clips;
            player->defaultClip = defaultClip;
            animator = o.addComponent<PoseAnimator>();
            animator->clips = poses;
            legLeft = &s.createObject("LegLeft", &o).transform();
            legRight = &s.createObject("LegRight", &o).transform();
            // Set inside the load callback, before a frame has run, so this turn and place count
            // as the leg's rest pose even though the animator was added earlier.
            legRight->setLocalRotation(kRightRest);
            legRight->setLocalPosition(kRightAt);
            arm = &s.createObject("Arm", &o).transform();
            // The hand gets no track in these tests; it shows whether a write to the arm above it
            // reaches its children.
            hand = &s.createObject("Hand", &arm->object()).transform();
        });
    }
};

TEST_F(PoseAnimatorTest, SamplesKeysAtTheClipsTimeOfTheSameFrameAndLoopsWrap) {
    // A 1 s loop whose last key (0.75) blends round to the first (0.25) through the clip's end.
    build({clip("Run", 1.0f), clip("Raise", 1.0f, WrapMode::Clamp)},
          {{"Run", {swing("LegLeft", {{0.25f, 20}, {0.75f, -20}})}},
           {"Raise", {slide("Arm", {{0, Vec3{}}, {1, Vec3{0, 0, 0.8f}}}, PoseInterpolation::Smooth)}}});
    player->play("Run");
    struct Case {
        int frames; // total frames played when checked
        float leg;
    };
    // A pose one frame late would fail the first case: at time 0 the leg is halfway through the
    // wrap, at 0 degrees, not at 8.
    const std::vector<Case> cases = {
        {1, 8},   // 0.1 lies on the wrap from -20 at 0.75 to 20 at 1.25: 0.35 / 0.5 of the way
        {3, 16},  // 0.3
        {5, 0},   // 0.5, halfway between the keys
        {8, -16}, // 0.8: just past the last key, wrapping
        {10, 0},  // 1.0 is 0.0 of the second pass
    };
    int played = 0;
    for (const Case& c : cases) {
        // Case frames are totals, so just the difference is played: 1, then 2, 2, 3 and 2 more.
        h.frames(c.frames - played);
        played = c.frames;
        EXPECT_LT(degreesFrom(*legLeft, c.leg), 0.25f) << "frame " << c.frames;
    }

    // Smooth keys ease: a quarter of the way in time is 15.6 % of the way; a clamped clip
    // holds its last key.
    player->play("Raise", engine::PlayMode::StopAll);
    h.frames(2);
    // Put at 0.15 so that the next 0.1 s frame lands on 0.25, where easing gives 0.25² * (3 - 2 *
    // 0.25) = 0.15625 and z = 0.125. Linear blending would give 0.2.
    player->setNormalizedTime("Raise", 0.15f);
    h.frames(1); // 0.25
    EXPECT_NEAR(arm->localPosition().z, 0.8f * 0.15625f, 1e-4f);
    // Twelve more frames carry the time to 1.45, past the clip's end. The last key holds, and the
    // clamped clip still counts as playing.
    h.frames(12);
    EXPECT_NEAR(arm->localPosition().z, 0.8f, 1e-5f);
    EXPECT_TRUE(player->isPlaying("Raise"));
    EXPECT_LT(degreesFrom(*legLeft, 0), 0.05f); // "Run" stopped: back to rest
}

TEST_F(PoseAnimatorTest, PositionKeysMoveTheBoneAndLeaveItsRotation) {
    // The clip starts by itself as the default. At 0.2 it is 0.2 / 0.5 = 0.4 of the way to the
    // raised key, so y is 0.94, while the leg keeps its 10 degree rest turn about Z.
    build({clip("Breathe", 1.0f)}, {{"Breathe", {slide("LegRight", {{0, kRightAt}, {0.5f, kRightAt + Vec3{0, 0.1f, 0}}})}}},
          "Breathe");
    h.frames(2); // time 0.2
    EXPECT_NEAR(legRight->localPosition().y, 0.9f + 0.1f * 0.4f, 1e-4f);
    EXPECT_LT(engine::angleBetween(legRight->localRotation(), kRightRest), 0.05f);
}

TEST_F(PoseAnimatorTest, CrossFadesBlendByWeightAndHigherLayersLieOverLowerOnes) {
    build({clip("Lean", 1.0f), clip("Straight", 1.0f), clip("Aim", 1.0f, WrapMode::Loop, 1)},
          {{"Lean", {swing("LegLeft", {{0, 30}}), swing("Arm", {{0, 30}})}},
           {"Straight", {swing("LegLeft", {{0, -30}})}},
           {"Aim", {swing("Arm", {{0, 90}})}}},
          "Lean");
    h.frames(1);
    EXPECT_LT(degreesFrom(*legLeft, 30), 0.1f);
    player->crossFade("Straight", 0.4f);
    h.frames(1); // weights 0.75 / 0.25
    // Averaging the two quaternions by weight gives tan(half angle) = 0.5 * tan 15°, about 15.3
    // degrees. Averaging the angles gives 15, which the tolerance also accepts.
    EXPECT_NEAR(engine::angleBetween(legLeft->localRotation(), Quat::identity()), 15.3f, 0.5f);
    // The arm: only "Lean" moves it; as "Lean" fades its pose gives way to rest.
    EXPECT_NEAR(engine::angleBetween(arm->localRotation(), Quat::identity()), 22.6f, 0.5f);
    h.frames(1); // halfway
    // At equal weights +30 and -30 cancel out.
    EXPECT_LT(degreesFrom(*legLeft, 0), 0.1f);
    // The fourth frame completes the 0.4 s fade: "Lean" no longer counts, and the arm, which
    // "Straight" has no track for, is back at rest.
    h.frames(2);
    EXPECT_LT(degreesFrom(*legLeft, -30), 0.1f);
    EXPECT_LT(degreesFrom(*arm, 0), 0.1f);

    // A layer-1 clip fading in over the base layer moves its own bone only.
    player->crossFade("Aim", 0.4f);
    h.frames(2);
    // Halfway through the fade the arm is midway between its rest and 90 degrees. "Straight" on
    // layer 0 is not faded out by a clip on layer 1, so the leg stays at -30.
    EXPECT_LT(degreesFrom(*arm, 45), 0.5f);
    EXPECT_LT(degreesFrom(*legLeft, -30), 0.1f);
    h.frames(3);
    EXPECT_LT(degreesFrom(*arm, 90), 0.1f);
}

TEST_F(PoseAnimatorTest, BonesGoBackToRestWhenTheirClipEndsOrStops) {
    // Two tracks share the right leg here, one for its turn and one for its place, and both must
    // take effect. A track with one key holds that value for the whole clip.
    build({clip("Kick", 0.3f, WrapMode::Once), clip("Walk", 1.0f)},
          {{"Kick", {swing("LegRight", {{0, 20}, {1, 40}}), slide("LegRight", {{0, Vec3{0, 1.2f, 0}}})}},
           {"Walk", {swing("LegLeft", {{0, 25}})}}});
    player->play("Kick");
    h.frames(1);
    // After 0.1 s of 0.3 s the leg is a third of the way from 20 to 40, about 26.7 degrees. The
    // two loose bounds show that it was turned away from rest without overshooting.
    EXPECT_LT(engine::angleBetween(legRight->localRotation(), Quat::identity()), 40.0f);
    EXPECT_GT(engine::angleBetween(legRight->localRotation(), kRightRest), 5.0f);
    EXPECT_NEAR(legRight->localPosition().y, 1.2f, 1e-5f);
    // Four frames make 0.4 s, past the 0.3 s length.
    h.frames(3); // the once clip has ended
    EXPECT_FALSE(player->isPlaying());
    EXPECT_LT(engine::angleBetween(legRight->localRotation(), kRightRest), 0.05f);
    EXPECT_NEAR((legRight->localPosition() - kRightAt).length(), 0.0f, 1e-5f);

    player->play("Walk");
    h.frames(1);
    EXPECT_LT(degreesFrom(*legLeft, 25), 0.1f);
    EXPECT_LT(engine::angleBetween(legRight->localRotation(), kRightRest), 0.05f); // no walk track
    player->stop();
    // stop() takes effect on the bones at the animator's next frame, so one has to run before the
    // check.
    h.frames(1);
    EXPECT_LT(degreesFrom(*legLeft, 0), 0.05f);
}

TEST_F(PoseAnimatorTest, WritesNothingWhileThePoseHoldsStill) {
    build({clip("Hold", 1.0f), clip("Swing", 1.0f)},
          {{"Hold", {swing("Arm", {{0, 45}, {1, 45}}), swing("LegLeft", {{0, 10}})}},
           {"Swing", {swing("Arm", {{0, 0}, {0.5f, 60}})}}});
    h.frames(2); // nothing plays and everything is at rest
    // Bones already at rest are not written again, so the count stays at zero.
    EXPECT_EQ(animator->writeCount(), 0u);
    player->play("Hold");
    h.frames(1);
    const std::size_t afterFirst = animator->writeCount();
    // One write for each of the two bones with a track. The arm's two keys are equal, so its pose
    // stays put although the clip's time runs on.
    EXPECT_EQ(afterFirst, 2u);
    const auto armVersion = arm->poseVersion();
    const auto handVersion = hand->poseVersion();
    const auto legVersion = legLeft->poseVersion();
    h.frames(5);
    EXPECT_EQ(arm->poseVersion(), armVersion);
    EXPECT_EQ(hand->poseVersion(), handVersion);
    EXPECT_EQ(legLeft->poseVersion(), legVersion);
    EXPECT_EQ(animator->writeCount(), afterFirst);

    // Frozen game time: a moving clip holds too.
    player->play("Swing");
    h.frames(1);
    h.runtime().clock().setTimeScale(0.0f);
    // Taken after "Swing" has moved the arm once, so that a later change can come just from time
    // moving on.
    const auto frozen = arm->poseVersion();
    h.frames(3);
    EXPECT_EQ(arm->poseVersion(), frozen);
    h.runtime().clock().setTimeScale(1.0f);
    h.frames(1);
    EXPECT_NE(arm->poseVersion(), frozen);
}

TEST_F(PoseAnimatorTest, SamplesAfterThePlayerEvenWhenThePlayerWentLiveLater) {
    // The animator's object comes first and the player sits on another object, made later and
    // switched off and on again, so its frame callback runs after the animator's would.
    engine::SceneObject* rig = nullptr;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& model = s.createObject("Model");
        animator = model.addComponent<PoseAnimator>();
        arm = &s.createObject("Arm", &model).transform();
        rig = &s.createObject("Rig");
        player = rig->addComponent<AnimationPlayer>();
        player->clips = {clip("Swing", 1.0f)};
        // Linked by hand, because the player is not on the animator's own object.
        animator->player = player;
        animator->clips = {{"Swing", {swing("Arm", {{0, 0}, {0.5f, 50}})}}};
    });
    h.frames(1);
    rig->setActive(false);
    rig->setActive(true);
    player->play("Swing");
    h.frames(3);
    // 0.3 s is 0.6 of the way to the 50 degree key, so 30. Sampling before the player had advanced
    // would give 20.
    EXPECT_LT(degreesFrom(*arm, 30), 0.25f);
}

TEST_F(PoseAnimatorTest, ADisabledAnimatorLeavesTheBonesAndResumesAtOnce) {
    build({clip("Swing", 1.0f)}, {{"Swing", {swing("Arm", {{0, 0}, {0.5f, 50}})}}}, "Swing");
    h.frames(1);
    animator->setEnabled(false);
    const auto held = arm->poseVersion();
    // The player runs on while the animator is off: its time goes from 0.1 to 0.3 s as the arm
    // stays at 10 degrees. Enabling must then give 30 without waiting for a frame.
    h.frames(2);
    EXPECT_EQ(arm->poseVersion(), held);
    animator->setEnabled(true); // posed at once, at the player's present time (0.3 s)
    EXPECT_LT(degreesFrom(*arm, 30), 0.25f);
}

// Each case spoils one track of "Run" or names a missing clip; the good track beside it still
// plays, and the fault is one line naming the object, the component and the field.
TEST_F(PoseAnimatorTest, BadTracksAreReportedOnceAndTheRestPlays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<PoseClip> extra;
        const char* message;
    };
    // A message is matched as part of a log line. "no channel" has a key but neither turns nor
    // moves, so it is reported as having no key frames. "missing clip" poses a clip the player
    // doesn't have.
    const std::vector<Case> cases = {
        {"unknown bone", {{"Run", {swing("Tail", {{0, 10}})}}}, "bone \"Tail\"): no such child"},
        {"time past 1", {{"Run", {swing("Arm", {{0, 10}, {1.5f, 20}})}}}, "within 0..1"},
        {"negative time", {{"Run", {swing("Arm", {{-0.1f, 10}})}}}, "within 0..1"},
        {"unsorted", {{"Run", {swing("Arm", {{0.5f, 10}, {0.2f, 20}})}}}, "times must increase"},
        {"repeated time", {{"Run", {swing("Arm", {{0.5f, 10}, {0.5f, 20}})}}}, "times must increase"},
        {"not finite", {{"Run", {swing("Arm", {{0, nan}})}}}, "must be finite"},
        {"no channel", {{"Run", {PoseTrack{"Arm", PoseInterpolation::Linear, false, false, {{0, {}, {}}}}}}}, "no key frames"},
        {"missing clip", {{"Sprint", {swing("Arm", {{0, 10}})}}}, "has no such clip"},
    };
    for (const Case& c : cases) {
        std::vector<PoseClip> poses = {{"Run", {swing("LegLeft", {{0, 25}})}}};
        poses.insert(poses.end(), c.extra.begin(), c.extra.end());
        // The log outlives each build, so without this the lines of earlier cases would add to the
        // counts of one below.
        h.log().clear();
        build({clip("Run", 1.0f)}, poses, "Run");
        // Several frames, so that a fault reported anew each frame would push the count above one.
        h.frames(3);
        EXPECT_EQ(h.log().count(c.message), 1) << c.what;
        EXPECT_EQ(h.log().count("PoseAnimator on \"Soldier\": field clips"), 1) << c.what;
        EXPECT_LT(degreesFrom(*legLeft, 25), 0.1f) << c.what;
        // A bad track is dropped whole: in "time past 1" the valid first key alone would have
        // turned the arm to 10 degrees.
        EXPECT_LT(degreesFrom(*arm, 0), 0.01f) << c.what;
    }
}

TEST_F(PoseAnimatorTest, NoPlayerIsReportedAndTheModelStaysAtRest) {
    h.load([&](engine::Scene& s) {
        engine::SceneObject& o = s.createObject("Statue");
        animator = o.addComponent<PoseAnimator>();
        // The track itself is valid, so the missing player is what keeps the arm still.
        animator->clips = {{"Run", {swing("Arm", {{0, 10}})}}};
        arm = &s.createObject("Arm", &o).transform();
    });
    h.frames(3);
    EXPECT_EQ(h.log().count("PoseAnimator on \"Statue\": field player: not set and no AnimationPlayer"), 1);
    EXPECT_EQ(animator->writeCount(), 0u);
}

// The scene-file form, the copies a template makes (each poses its own bones from its own
// player), and malformed pose clips as file errors naming the field.
TEST(PoseAnimatorFile, ReadsTracksCopiesWithTemplatesAndReportsMalformedOnes) {
    // The parser looks up the "type" names of components in this registry, so both must be added
    // before the first parse.
    engine::Registry::global().add<AnimationPlayer>("AnimationPlayer");
    engine::Registry::global().add<PoseAnimator>("PoseAnimator");
    // An empty "bone" means the animator's own object, and "Bolt" is a path to a child. The sentry
    // has no tracks of its own: "clipsFrom" points it to those of the template's animator.
    const std::string good = R"({"format": "sniper-scene", "version": 1, "templates": [{"name": "Soldier", "children": [
        {"id": "rifle", "name": "Rifle", "components": [
            {"type": "AnimationPlayer", "id": "rifleAnim", "fields": {"defaultClip": "aim", "clips": [{"name": "aim", "length": 1, "wrap": "loop"}]}},
            {"type": "PoseAnimator", "id": "riflePoses", "fields": {"player": {"component": "rifleAnim"}, "clips": [
                {"clip": "aim", "tracks": [
                    {"bone": "", "interpolation": "smooth", "keys": [{"time": 0, "rotation": [0, 0, 0], "position": [0, 1, 0]},
                                                                    {"time": 0.5, "rotation": [-60, 0, 0], "position": [0, 1.5, 0]}]},
                    {"bone": "Bolt", "keys": [{"time": 0, "position": [0.1, 0, 0]}]}]}]}}],
         "children": [{"name": "Bolt"}]}]}],
        "objects": [{"name": "Sentry", "components": [
            {"type": "AnimationPlayer", "fields": {"defaultClip": "aim", "clips": [{"name": "aim", "length": 2, "wrap": "loop"}]}},
            {"type": "PoseAnimator", "fields": {"clipsFrom": {"component": "riflePoses"}}}],
         "children": [{"name": "Bolt"}]}]})";
    auto parsed = engine::SceneDescription::parse(good, "soldier.json");
    ASSERT_TRUE(parsed.description) << (parsed.errors.empty() ? "" : parsed.errors.front());
    test::Headless h{test::HeadlessOptions{.seed = 1, .frameTime = 0.1f, .physicsStep = 0.1f}};
    // The builder keeps a reference to `parsed`, which is declared before `h` and so outlives it.
    h.runtime().setSceneBuilder(0, "soldier", [&](engine::Scene& s) { parsed.description->build(s); });
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    const engine::SceneObject* model = h.scene().templates().front();
    engine::SceneObject& first = h.scene().instantiate(*model);
    h.frames(2);
    // Made two frames after the first, so the copies stand at different times; a player shared
    // between them would show up as equal poses.
    engine::SceneObject& second = h.scene().instantiate(*model);
    h.frames(3); // first at 0.5 s, second at 0.3 s
    const engine::Transform& rifle1 = first.findChild("Rifle")->transform();
    const engine::Transform& rifle2 = second.findChild("Rifle")->transform();
    // At 0.5 s the first copy is exactly on the second key.
    EXPECT_NEAR(rifle1.localPosition().y, 1.5f, 1e-4f);
    // 0.3 s is 0.6 of the way to the second key, which the smooth curve turns into 0.648, so y is
    // 1.324.
    EXPECT_NEAR(rifle2.localPosition().y, 1.0f + 0.5f * (0.6f * 0.6f * (3 - 1.2f)), 1e-3f);
    EXPECT_LT(engine::angleBetween(rifle1.localRotation(), Quat::fromEuler(-60, 0, 0)), 0.1f);
    EXPECT_NEAR(first.findChild("Rifle/Bolt")->transform().localPosition().x, 0.1f, 1e-6f);
    // The placed sentry plays the template's tracks on its own parts, from its own player
    // (a 2 s clip: 0.25 of it after five frames).
    const engine::SceneObject* sentry = h.scene().findByName("Sentry");
    ASSERT_NE(sentry, nullptr);
    // 0.25 of the clip is halfway to the key at 0.5. The smooth curve leaves one half as it is, so
    // y is 1.25.
    EXPECT_NEAR(sentry->transform().localPosition().y, 1.0f + 0.5f * (0.5f * 0.5f * (3 - 1.0f)), 1e-3f);
    EXPECT_NEAR(sentry->findChild("Bolt")->transform().localPosition().x, 0.1f, 1e-6f);
    EXPECT_FALSE(h.log().contains("PoseAnimator"));

    // Each entry pairs a pose clip with part of the error it must cause. Some leave out "bone",
    // yet the error expected is about another fault. Keys of one track must agree on their
    // channels, so a turn followed by a move is refused.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"tracks": []})", "needs a \"clip\""},
        {R"({"clip": "aim", "tracks": [{"bone": "", "keys": []}]})", "at least one key frame"},
        {R"({"clip": "aim", "tracks": [{"keys": [{"rotation": [0, 0, 0]}]}]})", "has no \"time\""},
        {R"({"clip": "aim", "tracks": [{"keys": [{"time": 0}]}]})", "neither \"rotation\" nor \"position\""},
        {R"({"clip": "aim", "tracks": [{"keys": [{"time": 0, "rotation": [0, 0]}]}]})", "\"rotation\" must be [x, y, z]"},
        {R"({"clip": "aim", "tracks": [{"keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "position": [0, 0, 0]}]}]})",
         "same channels"},
        {R"({"clip": "aim", "tracks": [{"interpolation": "cubic", "keys": [{"time": 0, "rotation": [0, 0, 0]}]}]})",
         "\"linear\" or \"smooth\""},
        {R"({"clip": "aim", "tracks": [{"bone": 3, "keys": [{"time": 0, "rotation": [0, 0, 0]}]}]})", "child path"},
        {R"({"clip": "aim", "speed": 2})", "unknown pose clip key \"speed\""},
        {R"("aim")", "must be an object"},
    };
    test::expectClipFieldErrors("PoseAnimator", bad);
}

} // namespace pose_animator_test
