// What the ad manager runs for others: its timed callbacks (the snapshot rule and the identity
// of a callback), the rewarded-video outcomes and the other answers of the host.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"
#include "tests/game/ads/AdTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using adtest::AdRig;
using game::ads::AdAction;
using game::ads::ADManager;
using game::ads::AdReceiver;
using game::ads::gnhw;
using testing::ElementsAre;

// A component to own callbacks, so a test can destroy the owner.
struct Owner : engine::Component {};

// Every test starts with a running manager, two owners in its scene and one frame already played.
// Callbacks append their names to `ran`, so the vector shows both which ones ran and in what
// order.
class TimedCallbacksTest : public testing::Test {
protected:
    void SetUp() override {
        // The extra builder runs while the scene loads, so `first` and `second` are set by the
        // time start() returns.
        ads = &rig.start({.area = gnhw::CN}, [this](engine::Scene& s) {
            first = s.createObject("First").addComponent<Owner>();
            second = s.createObject("Second").addComponent<Owner>();
        });
        rig.h.frames(1);
    }
    // Each call makes a new closure, yet two results with the same owner and name count as the
    // same callback. That is why the tests can pass a second note() to timeLeft() or provoke a
    // refusal without keeping the first one.
    AdAction note(Owner& owner, const std::string& name) {
        return AdAction(owner, name, [this, name] { ran.push_back(name); });
    }
    AdRig rig{2};
    ADManager* ads = nullptr;
    Owner* first = nullptr;
    Owner* second = nullptr;
    std::vector<std::string> ran;
};

TEST_F(TimedCallbacksTest, ZeroSecondsRunInTheNextPassAndCallbacksDueTogetherRunTogether) {
    EXPECT_TRUE(ads->setTimeOut(note(*first, "now"), 0.0f));
    EXPECT_TRUE(ads->setTimeOut(note(*first, "a"), 0.05f));
    EXPECT_TRUE(ads->setTimeOut(note(*second, "b"), 0.05f));
    EXPECT_TRUE(ads->setTimeOut(note(*second, "late"), 1.0f));
    EXPECT_TRUE(ran.empty());
    rig.h.frames(1);
    EXPECT_THAT(ran, ElementsAre("now"));
    rig.h.frames(2);
    EXPECT_THAT(ran, ElementsAre("now", "a", "b"));
    // Three frames take 0.06 s off the 1.0 s, which leaves 0.94 s.
    EXPECT_NEAR(*ads->timedCallbacks().timeLeft(note(*second, "late")), 0.94f, 1e-4f)
        << "the others are counted down in the frames the due ones run";
    EXPECT_EQ(ads->timedCallbacks().size(), 1u);
}

// The callback adds another from inside the running pass. Its 0.01 s is less than one frame, so if
// the same pass also counted it down, it would already be used up at the first check. Instead the
// full 0.01 s is still left, and the next frame runs it.
TEST_F(TimedCallbacksTest, ACallbackAddedDuringThePassIsFirstCountedDownInTheNextOne) {
    ads->setTimeOut(AdAction(*first, "adds",
                             [this] {
                                 ran.push_back("adds");
                                 ads->setTimeOut(note(*second, "added"), 0.01f);
                             }),
                    0.0f);
    rig.h.frames(1);
    EXPECT_THAT(ran, ElementsAre("adds"));
    EXPECT_FLOAT_EQ(*ads->timedCallbacks().timeLeft(note(*second, "added")), 0.01f);
    rig.h.frames(1);
    EXPECT_THAT(ran, ElementsAre("adds", "added"));
}

TEST_F(TimedCallbacksTest, AnEqualPendingCallbackIsRefusedAndKeepsItsTime) {
    ASSERT_TRUE(ads->setTimeOut(note(*first, "hide"), 1.5f));
    // This is 50 frames, so 0.5 s of the first request remains when the equal one is refused.
    rig.seconds(1.0f);
    EXPECT_FALSE(ads->setTimeOut(note(*first, "hide"), 1.5f));
    EXPECT_EQ(rig.h.log().count("setTimeOut: \"hide\" is already pending"), 1);
    // Another owner, or another name of the same owner, is another callback.
    EXPECT_TRUE(ads->setTimeOut(note(*second, "hide"), 1.5f));
    EXPECT_TRUE(ads->setTimeOut(note(*first, "show"), 1.5f));
    // 23 more frames make 1.46 s, just short of the 1.5 s. The next step adds three frames and
    // reaches 1.52 s, which leaves room for float rounding. Had the refused request restarted the
    // time, "hide" would still have 0.98 s to go, like the two callbacks added beside it.
    rig.seconds(0.46f);
    EXPECT_TRUE(ran.empty());
    rig.seconds(0.06f);
    EXPECT_THAT(ran, ElementsAre("hide")) << "1.5 s after the first request";
    EXPECT_TRUE(ads->setTimeOut(note(*first, "hide"), 0.0f)) << "once run it is no longer pending";
    EXPECT_FALSE(ads->setTimeOut(note(*first, "never"), std::numeric_limits<float>::quiet_NaN()));
    // Pending are the second owner's "hide", the first owner's "show" and the first owner's new
    // "hide". The request with a NaN time was refused and takes no place.
    EXPECT_EQ(ads->timedCallbacks().size(), 3u);
}

TEST_F(TimedCallbacksTest, ACallbackWhoseOwnerIsGoneIsDroppedWhenDue) {
    ads->setTimeOut(note(*first, "gone"), 0.1f);
    // An action built without an owner has nothing that can be destroyed, so it still runs while
    // "gone", due at the same time, is dropped.
    ads->setTimeOut(AdAction("nobody's", [this] { ran.push_back("nobody's"); }), 0.1f);
    rig.h.scene().destroy(first->object());
    rig.seconds(0.2f);
    EXPECT_THAT(ran, ElementsAre("nobody's"));
    EXPECT_TRUE(ads->timedCallbacks().empty());
}

TEST_F(TimedCallbacksTest, TheTableCountsUnscaledTime) {
    // With a time scale of 0 scaled time stands still, so the callback can only fall due if the
    // table counts unscaled time.
    rig.h.runtime().clock().setTimeScale(0.0f);
    ads->setTimeOut(note(*first, "paused"), 0.5f);
    rig.seconds(0.6f);
    EXPECT_THAT(ran, ElementsAre("paused"));
}

/// Writes down each call of the listener, with its index.
struct Listener : game::ads::ADCallback {
    void onVideoComplete(int i) override { heard.push_back("complete " + std::to_string(i)); }
    void onVideoFailed(int i) override { heard.push_back("failed " + std::to_string(i)); }
    void onVideoClose(int i) override { heard.push_back("close " + std::to_string(i)); }
    void onVideoShow(int i) override { heard.push_back("show " + std::to_string(i)); }
    std::vector<std::string> heard;
};

// One host message and what must follow it: whether the reward or the no-reward action runs, and
// the toast for each market. The listener's expected entry is worked out from the message itself.
struct OutcomeCase {
    const char* message;
    bool reward;
    bool noReward;
    const char* domesticToast;
    const char* overseasToast;
};

// GoogleTest finds this by name and prints the message for a failing case instead of the raw bytes
// of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.message; }

class VideoOutcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(VideoOutcomes, EachMessageRunsItsActionsAndToastsInTheMarketsLanguage) {
    const OutcomeCase& c = GetParam();
    // Each market gets its own rig, so counters, log and recorded calls start from nothing both
    // times.
    for (const gnhw area : {gnhw::CN, gnhw::EN}) {
        SCOPED_TRACE(static_cast<int>(area));
        AdRig rig(2);
        ADManager& ads = rig.start({.area = area});
        rig.h.frames(1);
        int rewards = 0, noRewards = 0;
        auto listener = std::make_shared<Listener>();
        // The order matters. A request with a listener clears the stored reward action, while one
        // with actions leaves the earlier listener and its index 4 in place. Only this way round
        // are both present when the message arrives.
        ads.showVideo(listener, 4);
        ads.showVideo(AdAction("reward", [&] { ++rewards; }), AdAction("none", [&] { ++noRewards; }));
        // The desktop host answers a video with "onVideoFailed"; this test answers itself.
        rig.bridge->queue().takeAll();
        // toasts() reads the recorded host calls, so clearing them limits the toast check to what
        // this one message causes.
        rig.host->clearCalls();
        rig.host->send({"ADManager", c.message, "ignored"});
        rig.h.frames(1);
        EXPECT_EQ(rig.h.log().count(std::string("==") + c.message + "=="), 1);
        EXPECT_EQ(rewards, c.reward ? 1 : 0);
        EXPECT_EQ(noRewards, c.noReward ? 1 : 0);
        const std::string tail = std::string(c.message).substr(7); // "onVideoClose" -> "Close"
        std::string lower = tail;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        // The no-reward action does not silence the listener: on "onVideoClose" the action runs
        // and the listener also hears "close 4". Only a reward action that runs keeps the listener
        // out.
        if (c.reward)
            EXPECT_TRUE(listener->heard.empty()) << "a reward action wins over the listener";
        else
            EXPECT_THAT(listener->heard, ElementsAre(lower + " 4"));
        EXPECT_THAT(rig.toasts(), ElementsAre(area == gnhw::CN ? c.domesticToast : c.overseasToast));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, VideoOutcomes,
    testing::Values(
        OutcomeCase{"onVideoComplete", true, false, "成功获得奖励", "Reward for success"},
        OutcomeCase{"onVideoClose", false, true, "未观看完整视频无法获得奖励", "No reward for not watching full video"},
        OutcomeCase{"onVideoFailed", false, true, "暂时无广告", "No advertising for the time being"},
        OutcomeCase{"onVideoShow", false, false, "观看完整视频可获得奖励", "Watch the full video for a reward"}),
    [](const auto& param) { return std::string(param.param.message); });

// Both completes are queued before a single frame, and each one runs the stored action, so the
// count is 2 after that frame.
TEST(VideoRewards, ARepeatedCompleteRewardsAgainAndTheListenerServesOnceTheActionIsCleared) {
    AdRig rig(2);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    int rewards = 0;
    ads.showVideo(AdAction("reward", [&] { ++rewards; }), {});
    rig.bridge->queue().takeAll(); // the desktop host's own answer
    rig.host->send({"ADManager", "onVideoComplete", ""});
    rig.host->send({"ADManager", "onVideoComplete", ""});
    rig.h.frames(1);
    EXPECT_EQ(rewards, 2) << "stored actions stay until the next request replaces them";

    auto listener = std::make_shared<Listener>();
    ads.showVideo(listener, 7);
    rig.bridge->queue().takeAll();
    rig.host->send({"ADManager", "onVideoComplete", ""});
    rig.h.frames(1);
    EXPECT_EQ(rewards, 2) << "the listener's request cleared the reward action";
    EXPECT_THAT(listener->heard, ElementsAre("complete 7"));
}

// With ad type 0 the reward comes without a "showVideo" call to the host, but the completion still
// has to reach an object called "ADManager". After the renaming nobody receives it, so the handler
// logs nothing, no toast appears and the action does not run.
TEST(VideoRewards, WithoutAnActiveObjectNamedADManagerACompleteGrantsNothing) {
    AdRig rig(0);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    ads.object().setName("Renamed");
    int rewards = 0;
    ads.showVideo(AdAction("reward", [&] { ++rewards; }), {});
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(rig.h.log().count("ADManager"), 1);
    EXPECT_EQ(rig.h.log().count("==onVideoComplete=="), 0);
    EXPECT_TRUE(rig.toasts().empty());
}

TEST(HostAnswers, EachAnswerRunsWhatItsSlotHoldsAndEmptySlotsDoNothing) {
    AdRig rig(2);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    // No action or receiver has been stored yet. The messages must still be accepted without an
    // error in the log.
    for (const char* message : {"onBannerClose", "enterVivoGameCenterSucccess", "vormiExitGame", "onRetrurnBtnStr"})
        rig.host->send({"ADManager", message, ""});
    rig.h.frames(1);
    EXPECT_EQ(rig.h.log().count("==vormiExitGame=="), 1);
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);

    std::vector<std::string> heard;
    ads.showBanner(AdAction("banner", [&] { heard.push_back("banner closed"); }));
    ads.enterVivoGameCenter(AdAction("centre", [&] { heard.push_back("centre entered"); }));
    ads.reigstExitCb(AdAction("exit", [&] { heard.push_back("exit"); }));
    const auto receiver = [&](const char* who) {
        return AdReceiver(who, [&heard, who](std::optional<std::string_view> data) {
            heard.push_back(std::string(who) + ":" + (data ? std::string(*data) : "<none>"));
        });
    };
    ads.showNativeImage(receiver("first"));
    ads.showNativeImageId(receiver("second"), "7", "1;2;3;4", "5;6;7;8;bg", 2);
    // The texts and the number must reach the host unchanged and in the order given, with the
    // number still an int.
    EXPECT_EQ(rig.host->calls().back().args,
              (std::vector<engine::platform::HostArg>{std::string("7"), std::string("1;2;3;4"),
                                                      std::string("5;6;7;8;bg"), 2}));
    for (const char* message : {"onBannerClose", "enterVivoGameCenterSucccess", "vormiExitGame"})
        rig.host->send({"ADManager", message, ""});
    rig.host->send({"ADManager", "onRetrurnBtnStr", "clickBnText,打开,;img,http://x/a.png,;"});
    rig.host->send({"ADManager", "onRetrurnBtnStr", ""});
    rig.h.frames(1);
    EXPECT_THAT(heard, ElementsAre("banner closed", "centre entered", "exit",
                                   "second:clickBnText,打开,;img,http://x/a.png,;", "second:"))
        << "one receiver slot: the later request's receiver gets every answer";
}

} // namespace
