#include "engine/core/Log.h"
#include "tests/game/enemies/AlertRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace adam_gun_position_test {

using alert_test::AlertRig;
using alert_test::Soldier;

constexpr const char* kClips[] = {"walking", "downToAim", "shotingIdle", "shoting", "aimToDown"};

/// The ready rifle's clip now playing, "" for none; fails the test when several play at once.
std::string playing(const engine::AnimationPlayer& anim) {
    std::string out;
    for (const char* clip : kClips) {
        if (!anim.isPlaying(clip)) continue;
        EXPECT_TRUE(out.empty()) << out << " and " << clip << " both play";
        out = clip;
    }
    return out;
}

/// A leader far from the player, on patrol choice 2 (which moves neither model nor clip) until
/// a test says otherwise.
Soldier leader(AlertRig& rig) {
    Soldier s = rig.soldier("Adam(Clone)", {0, 0, 0}, {.difficulty = 2, .state = 2, .leader = true});
    // Somewhere to run to, far off: a runner who reaches his point stands.
    s.enemy->targetPosition = {0, 0, 80};
    rig.frames(2);
    EXPECT_EQ(s.rifle->adam.get(), s.enemy) << "found at start";
    return s;
}

// On patrol the leader holds his rifle ready while running and slings it while standing; in
// combat it is ready whatever his patrol choice. Other choices leave the models as they are.
TEST(LeaderRifle, ModelFollowsPatrolChoiceAndCombat) {
    const struct {
        int state;
        bool engaged;
        bool readyBefore, slungBefore;
        bool ready, slung;
    } cases[] = {
        {0, false, false, true, true, false}, {1, false, true, false, false, true},
        {1, true, false, true, true, false},  {0, true, false, true, true, false},
        {2, false, false, true, false, true}, {2, false, true, true, true, true},
        {2, true, false, false, true, false}, {-1, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.engaged ? ", engaged" : ", patrol"));
        AlertRig rig;
        Soldier s = leader(rig);
        s.ready->setActive(c.readyBefore);
        s.slung->setActive(c.slungBefore);
        s.enemy->state = c.state;
        s.enemy->isStay = c.engaged;
        rig.frames(3);
        EXPECT_EQ(s.ready->activeSelf(), c.ready);
        EXPECT_EQ(s.slung->activeSelf(), c.slung);
        EXPECT_EQ(s.enemy->state, c.state) << "read, never written";
        EXPECT_EQ(s.enemy->isStay, c.engaged);
    }
}

// One frame of the clip rules from a given clip at 0.2 s into it. The soldier's own behaviour
// is stopped so his flags stay exactly as set. Playing a clip restarts it and stops the rest of
// its layer: the raise and the lowering wait for whatever plays, aiming and firing cut in.
TEST(LeaderRifle, ClipFollowsTheSoldiersPhase) {
    struct Flags {
        int state = 2;
        bool isStay = true, isGunOn = false, isShootIdle = false, isShootFire = false, isGunOff = false;
    };
    const struct {
        const char* what;
        Flags flags;
        const char* before;
        const char* after;
        bool restarted;
    } cases[] = {
        {"walking patrol starts walking", {.state = 0, .isStay = false}, "", "walking", true},
        {"a running walk is left to end", {.state = 0, .isStay = false}, "walking", "walking", false},
        {"a walking patrol lays nothing over another clip",
         {.state = 0, .isStay = false},
         "shotingIdle",
         "shotingIdle",
         false},
        {"idle patrol plays nothing", {.state = 1, .isStay = false}, "", "", false},
        {"raising from rest", {.isGunOn = true}, "", "downToAim", true},
        {"raising waits for the walk", {.isGunOn = true}, "walking", "walking", false},
        {"raising does not repeat", {.isGunOn = true}, "downToAim", "downToAim", false},
        {"aiming cuts the walk", {.isShootIdle = true}, "walking", "shotingIdle", true},
        {"aiming cuts the raise", {.isShootIdle = true}, "downToAim", "shotingIdle", true},
        {"aiming keeps its loop", {.isShootIdle = true}, "shotingIdle", "shotingIdle", false},
        {"firing cuts the aim", {.isShootFire = true}, "shotingIdle", "shoting", true},
        {"firing keeps its clip", {.isShootFire = true}, "shoting", "shoting", false},
        {"lowering from rest", {.isGunOff = true}, "", "aimToDown", true},
        {"lowering waits for the aim", {.isGunOff = true}, "shotingIdle", "shotingIdle", false},
        {"raising comes before aiming", {.isGunOn = true, .isShootIdle = true}, "walking", "walking", false},
        {"aiming comes before firing", {.isShootIdle = true, .isShootFire = true}, "shoting", "shotingIdle", true},
        {"firing comes before lowering", {.isShootFire = true, .isGunOff = true}, "", "shoting", true},
        {"engaged with no phase plays nothing", {.state = 0}, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertRig rig;
        Soldier s = rig.soldier("Adam(Clone)", {0, 0, 0}, {.state = 2, .leader = true});
        s.enemy->setEnabled(false);
        rig.frames(2);
        ASSERT_EQ(playing(*s.readyAnim), "");
        if (*c.before) {
            s.readyAnim->play(c.before);
            s.readyAnim->setClipTime(c.before, 0.2f);
        }
        s.enemy->state = c.flags.state;
        s.enemy->isStay = c.flags.isStay;
        s.enemy->isGunOn = c.flags.isGunOn;
        s.enemy->isShootIdle = c.flags.isShootIdle;
        s.enemy->isShootFire = c.flags.isShootFire;
        s.enemy->isGunOff = c.flags.isGunOff;
        rig.frames(1);
        EXPECT_EQ(playing(*s.readyAnim), c.after);
        if (*c.after) {
            const float t = s.readyAnim->clipTime(c.after);
            if (c.restarted) {
                EXPECT_LT(t, 0.1f) << "started from its beginning";
            } else {
                EXPECT_GT(t, 0.15f) << "left running";
            }
        }
    }
}

// The leader running on patrol: the ready rifle shows and "walking", which plays once, is
// started again each time it ends, so it never stops for longer than the one frame in which
// the rifle pose sees it over. Standing idle, the slung rifle shows.
TEST(LeaderRifle, WalkingOnPatrolLoopsTheWalkingClip) {
    AlertRig rig;
    Soldier s = leader(rig);
    s.enemy->state = 0;
    rig.frames(1);
    int restarts = 0;
    int idleFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {
        rig.frames(1);
        if (playing(*s.readyAnim) == "walking") {
            idleFrames = 0;
            restarts += s.readyAnim->clipTime("walking") < 0.03f;
        } else {
            ASSERT_EQ(++idleFrames, 1) << "frame " << frame << ": walking was not started again";
        }
    }
    EXPECT_EQ(restarts, 3) << "3 s of 0.8 s walks";
    EXPECT_TRUE(s.ready->activeSelf());
    EXPECT_FALSE(s.slung->activeSelf());
    EXPECT_FALSE(s.enemy->isStay) << "still patrolling";

    s.enemy->state = 1;
    rig.frames(1);
    EXPECT_FALSE(s.ready->activeSelf());
    EXPECT_TRUE(s.slung->activeSelf());
}

// A near miss alerts the walking leader: his own figure raises at once, but the ready rifle's
// raise waits for the walk it is in to end; aiming then cuts in, and each shot plays "shoting".
TEST(LeaderRifle, AnAlertedLeaderRaisesAimsAndFiresHisRifle) {
    AlertRig rig;
    Soldier s = leader(rig);
    s.enemy->state = 0;
    // Alert him late in a walk, so that it ends while he is still raising.
    rig.frames(1);
    while (s.readyAnim->clipTime("walking") < 0.35f) rig.frames(1);
    rig.nearMiss(s);
    std::vector<std::string> sequence;
    float walkedWhenAlerted = -1.0f;
    float lastWalked = 0.0f;
    for (int frame = 0; frame < 250; ++frame) {
        rig.frames(1);
        if (s.enemy->isStay && walkedWhenAlerted < 0.0f) walkedWhenAlerted = s.readyAnim->clipTime("walking");
        const std::string clip = playing(*s.readyAnim);
        if (clip == "walking") lastWalked = s.readyAnim->clipTime("walking");
        if (clip.empty() || (!sequence.empty() && sequence.back() == clip)) continue;
        if (clip == "downToAim") {
            EXPECT_GT(lastWalked, 0.75f) << "the walk ran to its end first";
        }
        sequence.push_back(clip);
        EXPECT_TRUE(s.ready->activeSelf());
    }
    ASSERT_TRUE(s.enemy->isStay);
    ASSERT_GT(walkedWhenAlerted, 0.0f) << "the walk was still running when he was alerted";
    ASSERT_GE(sequence.size(), 5u);
    EXPECT_EQ(sequence[0], "walking");
    EXPECT_EQ(sequence[1], "downToAim");
    EXPECT_EQ(sequence[2], "shotingIdle");
    EXPECT_EQ(sequence[3], "shoting");
    EXPECT_EQ(sequence[4], "shotingIdle");
    EXPECT_LT(rig.health->playerHP, 100) << "his shots hit";
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 0);
}

// Level data may leave out either model or the rifle's player: the rest still works, and a
// rifle pose on an object without a soldier does nothing at all.
TEST(LeaderRifle, MissingPartsAreSkipped) {
    const struct {
        const char* what;
        bool models, anim, soldier;
    } cases[] = {
        {"no models", false, true, true},
        {"no animation player", true, false, true},
        {"nothing but the soldier", false, false, true},
        {"no soldier", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertRig rig;
        Soldier s = rig.soldier("Adam(Clone)", {0, 0, 0}, {.state = 0, .leader = true});
        s.enemy->targetPosition = {0, 0, 80};
        if (!c.models) s.rifle->adamSniper = s.rifle->adamIdleSniper = nullptr;
        if (!c.anim) s.rifle->adamSniperAnim = nullptr;
        if (!c.soldier) rig.h.scene().destroyNow(*s.enemy);
        s.ready->setActive(false);
        s.slung->setActive(true);
        rig.frames(3);
        EXPECT_EQ(s.ready->activeSelf(), c.models && c.soldier);
        EXPECT_EQ(s.slung->activeSelf(), !(c.models && c.soldier));
        // The hidden model's player does not advance but still holds the clip it was given.
        EXPECT_EQ(s.readyAnim->isPlaying("walking"), c.anim && c.soldier);
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
    }
}

} // namespace adam_gun_position_test
