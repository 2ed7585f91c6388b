// The ad manager against the real host bridge and a scripted desktop host: the ad type and the
// market, the banner and interstitial timers, the interval gate, failures, and what survives a
// scene load.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"
#include "tests/game/ads/AdTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using adtest::AdRig;
using adtest::ManagerSetup;
using game::ads::ADManager;
using game::ads::gnhw;

struct CreationCase {
    const char* name;
    gnhw area;
    std::optional<int> answer; // empty: the activity has no "getGGtype"
    int configured;
    int ggtype;
    bool domestic;
    int interval;
};

void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

class AdManagerCreation : public testing::TestWithParam<CreationCase> {};

TEST_P(AdManagerCreation, TheMarketAndTheHostsAnswerSetTheAdTypeAndTheInterval) {
    const CreationCase& c = GetParam();
    AdRig rig(c.answer);
    ADManager& ads = rig.start({.area = c.area, .ggtype = c.configured});
    EXPECT_EQ(ads.ggtype, c.ggtype);
    EXPECT_EQ(ads.isGuoNei, c.domestic);
    EXPECT_EQ(ads.readout().insertTimeLimit, 0) << "the interval is set when the manager starts";
    rig.h.frames(1);
    EXPECT_EQ(ads.readout().insertTimeLimit, c.interval);
    EXPECT_EQ(rig.h.log().count("===awake=="), 1);
    EXPECT_EQ(rig.h.log().count("===Start=="), 1) << "a failed query ends only the creation step";
    if (c.answer) {
        EXPECT_EQ(rig.h.log().count("==ggtype==" + std::to_string(c.ggtype)), 1);
    } else {
        EXPECT_EQ(rig.h.log().count("host: getGGtype failed"), 1);
        EXPECT_EQ(rig.h.log().count("==ggtype=="), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdManagerCreation,
    testing::Values(CreationCase{"OverseasAnswerZeroIsForcedToThree", gnhw::EN, 0, 0, 3, false, 1},
                    CreationCase{"OverseasAnswerTwoIsForcedToThree", gnhw::EN, 2, 0, 3, false, 1},
                    CreationCase{"DomesticKeepsTwo", gnhw::CN, 2, 0, 2, true, 20},
                    CreationCase{"ApplicationBuildIsDomesticAndKeepsOne", gnhw::APP, 1, 0, 1, true, 60},
                    CreationCase{"DomesticZeroMeansNoAdverts", gnhw::CN, 0, 3, 0, true, 0},
                    CreationCase{"AnUnknownTypeLeavesTheIntervalAtZero", gnhw::CN, 7, 0, 7, true, 0},
                    CreationCase{"AFailedQueryOverseasKeepsTheConfiguredZero", gnhw::EN, std::nullopt, 0, 0, false, 0},
                    CreationCase{"AFailedQueryKeepsTheConfiguredTwo", gnhw::CN, std::nullopt, 2, 2, true, 20}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AdManager, WithAdTypeZeroEveryShowIsRefusedAndRewardsComeAtOnce) {
    AdRig rig(0);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    EXPECT_EQ(rig.h.log().count("==ggtype=0="), 1) << "the start's banner";
    rig.h.log().clear();

    ads.showInsert();
    ads.showInsertIdIndex(2);
    ads.showInsertId("p");
    ads.showInsertCloseSize(40);
    ads.showFullScreenVideo();
    ads.showNative(1, 2, 3);
    EXPECT_EQ(rig.h.log().count("==ggtype == 0=="), 6);

    int rewarded = 0, unrewarded = 0;
    ads.showVideo(game::ads::AdAction("reward", [&] { ++rewarded; }),
                  game::ads::AdAction("none", [&] { ++unrewarded; }));
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(unrewarded, 0);
    EXPECT_EQ(rig.h.log().count("==showVideo=="), 0) << "no line for this form with ad type 0";

    std::vector<std::string> received;
    ads.showNativeImageId(game::ads::AdReceiver("panel",
                                                [&](std::optional<std::string_view> data) {
                                                    received.push_back(data ? std::string(*data) : "<none>");
                                                }),
                          "0", "1;2;3;4", "5;6;7;8;btn", 0);
    EXPECT_THAT(received, testing::ElementsAre("<none>"));

    EXPECT_THAT(rig.toasts(), testing::ElementsAre("成功获得奖励"));
    for (const auto& call : rig.host->calls())
        EXPECT_EQ(call.method, "androidToast") << "nothing else reached the host";

    rig.h.log().clear();
    rig.seconds(30.1f);
    EXPECT_EQ(rig.h.log().count("==ggtype=0="), 2) << "the banner timer still runs every 15 s";
}

TEST(AdManager, TheIntervalGateRefusesWithTheSecondsLeftAndARefusalDoesNotRestartIt) {
    AdRig rig(2);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    ads.showInsert();
    EXPECT_EQ(rig.host->callCount("showInsert"), 1);
    rig.seconds(0.5f);
    rig.h.log().clear();
    ads.showInsert();
    EXPECT_EQ(rig.h.log().count("==插屏间隔未到==19.5"), 1);
    EXPECT_EQ(rig.host->callCount("showInsert"), 1);
    rig.seconds(19.46f);
    ads.showInsertCloseSize(50);
    EXPECT_EQ(rig.host->callCount("showInsertSzie"), 0) << "still 0.04 s to go";
    rig.seconds(0.06f);
    ads.showInsertCloseSize(50);
    ASSERT_EQ(rig.host->callCount("showInsertSzie"), 1) << "20 s after the accepted request, not after the refusal";
    EXPECT_EQ(std::get<int>(rig.host->calls().back().args.at(0)), 50);
}

TEST(AdManager, AdTypeOneSpacesAllFourInterstitialRequestsBySixtySeconds) {
    AdRig rig(1);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    ads.showInsert();
    ads.showInsertId("level-end");
    ads.showInsertIdIndex(3);
    EXPECT_EQ(rig.h.log().count("==插屏间隔未到=="), 2);
    rig.seconds(60.0f);
    ads.showInsertId("level-end");
    EXPECT_EQ(rig.h.log().count("==showInsertId==level-end"), 1);
    rig.seconds(60.0f);
    ads.showInsertIdIndex(3);
    EXPECT_EQ(rig.h.log().count("==showInsertIdIndex==3"), 1);
    std::vector<std::string> methods;
    for (const auto& call : rig.host->calls())
        if (call.method != "showBanner") methods.push_back(call.method);
    EXPECT_THAT(methods, testing::ElementsAre("showInsert", "showInsertId", "showInsertIdIndex"));
    for (const auto& call : rig.host->calls()) EXPECT_EQ(call.className, "com.sniper.host.HostBridge");
}

struct TimerCase {
    const char* name;
    gnhw area;
    bool hasInsertSeconds;
    int interstitialsIn121s;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class AdManagerTimers : public testing::TestWithParam<TimerCase> {};

TEST_P(AdManagerTimers, BannersEveryFifteenSecondsAndOverseasAnInterstitialEveryMinuteInUnscaledTime) {
    const TimerCase& c = GetParam();
    AdRig rig(1);
    rig.start({.area = c.area, .hasInsertSeconds = c.hasInsertSeconds});
    rig.h.frames(1);
    EXPECT_EQ(rig.host->callCount("showBanner"), 1) << "the start's banner";
    // Neither a paused nor a frozen game stretches the manager's timers.
    rig.h.runtime().clock().setTimeScale(0.0f);
    rig.seconds(14.9f);
    EXPECT_EQ(rig.host->callCount("showBanner"), 1);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.host->callCount("showBanner"), 2);
    rig.seconds(106.0f);
    EXPECT_EQ(rig.host->callCount("showBanner"), 9);
    EXPECT_EQ(rig.host->callCount("showInsert"), c.interstitialsIn121s);
}

INSTANTIATE_TEST_SUITE_P(Markets, AdManagerTimers,
                         testing::Values(TimerCase{"Overseas", gnhw::EN, true, 2},
                                         TimerCase{"OverseasWithoutTimedInterstitials", gnhw::EN, false, 0},
                                         TimerCase{"Domestic", gnhw::CN, true, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AdManager, StartPlacesTheBannerShowsTheDomesticLogoForTwoAndAHalfSecondsOfGameTime) {
    AdRig rig(2);
    ADManager& ads = rig.start({.area = gnhw::CN});
    engine::SceneObject* logo = ads.object().findChild("Canvas_AD/Image");
    logo->setActive(false);
    engine::SceneObject* banner = ads.object().findChild("Canvas_AD/ADTest/bannerTest");
    banner->transform().setPosition({50, 300, 2});
    rig.h.frames(1);
    EXPECT_TRUE(logo->activeSelf());
    const engine::Vec3 placed = banner->transform().position();
    EXPECT_FLOAT_EQ(placed.x, 50);
    EXPECT_FLOAT_EQ(placed.y, 40) << "half the banner's 80 units";
    EXPECT_FLOAT_EQ(placed.z, 2);
    rig.seconds(2.4f);
    EXPECT_TRUE(logo->activeSelf());
    rig.h.runtime().clock().setTimeScale(0.0f);
    rig.seconds(5.0f);
    EXPECT_TRUE(logo->activeSelf()) << "the logo's delay is game time";
    rig.h.runtime().clock().setTimeScale(1.0f);
    rig.seconds(0.2f);
    EXPECT_FALSE(logo->activeSelf());
}

TEST(AdManager, OverseasHidesTheLogoAndAnApplicationBuildLeavesItAlone) {
    for (const bool application : {false, true}) {
        SCOPED_TRACE(application);
        AdRig rig(0);
        ADManager& ads = rig.start({.area = gnhw::EN, .isApplication = application});
        engine::SceneObject* logo = ads.object().findChild("Canvas_AD/Image");
        rig.seconds(3.0f);
        EXPECT_EQ(logo->activeSelf(), application);
    }
}

TEST(AdManager, AMissingChildStopsTheStartWhereItIsButTheFrameStepRuns) {
    AdRig rig(2);
    ADManager* ads = nullptr;
    rig.h.load(
        [&](engine::Scene& s) { ads = &adtest::addManager(s, {.area = gnhw::CN}, "Canvas_AD/ADTest/videoTest"); });
    engine::SceneObject* logo = ads->object().findChild("Canvas_AD/Image");
    logo->setActive(false);
    rig.h.frames(1);
    EXPECT_EQ(rig.h.log().count("no child \"Canvas_AD/ADTest/videoTest\""), 1);
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 1);
    EXPECT_FALSE(logo->activeSelf()) << "the logo comes after the look-ups";
    EXPECT_EQ(rig.host->callCount("showBanner"), 0);
    EXPECT_EQ(ads->readout().insertTimeLimit, 20) << "the interval comes before them";
    rig.seconds(15.1f);
    EXPECT_EQ(rig.host->callCount("showBanner"), 1) << "the first banner comes from the 15 s timer";
}

TEST(AdManager, AFailingHostCallEndsTheRequestAndKeepsWhatItChanged) {
    AdRig rig(1);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    rig.host->failStatic("showInsert");
    rig.host->failStatic("showBanner");
    rig.host->failStatic("enterVivoGameCenter");
    ads.showInsert();
    EXPECT_EQ(rig.h.log().count("host: showInsert failed"), 1);
    EXPECT_GT(ads.readout().insertTimeCount, 59.0f) << "the interval was restarted before the call";
    int closed = 0, entered = 0;
    ads.showBanner(game::ads::AdAction("closed", [&] { ++closed; }));
    ads.enterVivoGameCenter(game::ads::AdAction("entered", [&] { ++entered; }));
    rig.host->send({"ADManager", "onBannerClose", ""});
    rig.host->send({"ADManager", "enterVivoGameCenterSucccess", ""});
    rig.h.frames(1);
    EXPECT_EQ(closed, 1) << "the banner-close callback was stored before the failing call";
    EXPECT_EQ(entered, 1);
}

TEST(AdManager, WithoutAHostBridgeEachCallSaysWhichMethodFailed) {
    test::Headless h;
    ADManager* ads = nullptr;
    h.load([&](engine::Scene& s) { ads = &adtest::addManager(s, {.area = gnhw::EN, .ggtype = 1}); });
    h.frames(1);
    EXPECT_EQ(ads->ggtype, 1);
    ads->more();
    EXPECT_EQ(h.log().count("host: getGGtype failed: this runtime has no host bridge"), 1);
    EXPECT_EQ(h.log().count("host: showBanner failed: this runtime has no host bridge"), 1);
    EXPECT_EQ(h.log().count("host: more failed: this runtime has no host bridge"), 1);
}

TEST(AdManager, TheOtherRequestsReachTheHostWithTheirArguments) {
    AdRig rig(3);
    ADManager& ads = rig.start({.area = gnhw::CN});
    rig.h.frames(1);
    rig.host->clearCalls();
    ads.hideBanner();
    ads.showNative(30, 10, 40);
    ads.hideNative();
    ads.nativeImageBtnClicked();
    ads.yizc();
    ads.more();
    ads.haoping();
    ads.showslts(16, "");
    ads.exitGame();
    ads.onEvent("enterGame");
    ads.androidToast("hi");
    ads.showFullScreenVideo();
    std::vector<std::string> methods;
    for (const auto& call : rig.host->calls()) methods.push_back(call.method);
    EXPECT_THAT(methods, testing::ElementsAre("hideBanner", "showNative", "hideNative", "nativeImageBtnClicked_self",
                                              "yszc", "more", "haoping", "slts", "exitGame", "onEvent", "androidToast",
                                              "FullScreenVideo"));
    EXPECT_EQ(rig.host->calls()[1].args, (std::vector<engine::platform::HostArg>{30, 10, 40}));
    EXPECT_EQ(rig.host->calls()[7].args, (std::vector<engine::platform::HostArg>{16, std::string()}));
    for (const char* line : {"====unit=====hideBanner", "====unit=====showNative", "====unit=====hideNative",
                             "====unit=====nativeImageBtnClicked", "==yszc==", "==more==",
                             "====unit=====onEvent:enterGame", "====unit=====showFullScreenVideo"})
        EXPECT_EQ(rig.h.log().count(line), 1) << line;
}

/// Scene 0 and scene 1 each hold an ad manager; scene 1's is configured differently, so a test
/// can tell whose state is left.
void addTwoScenes(AdRig& rig) {
    rig.h.runtime().setSceneBuilder(0, "first", [](engine::Scene& s) { adtest::addManager(s, {.area = gnhw::CN}); });
    rig.h.runtime().setSceneBuilder(1, "second", [](engine::Scene& s) {
        adtest::addManager(s, {.area = gnhw::EN, .startAdtime = 9});
        s.createObject("Other");
    });
}

TEST(AdManager, ASecondManagerAfterASceneLoadLeavesTheFirstOnesStateAndRemovesItself) {
    AdRig rig(2);
    addTwoScenes(rig);
    ASSERT_TRUE(rig.h.runtime().loadSceneNow(0));
    ADManager* first = ADManager::_instance.get();
    ASSERT_NE(first, nullptr);
    rig.h.frames(1);
    first->showInsert();
    int ran = 0, rewarded = 0;
    first->setTimeOut(game::ads::AdAction("later", [&] { ++ran; }), 30.0f);
    first->showVideo(game::ads::AdAction("reward", [&] { ++rewarded; }), {});
    rig.seconds(5.0f);
    const ADManager::Readout before = first->readout();
    const int queries = rig.host->callCount("showBanner");

    rig.h.runtime().loadScene(1);
    rig.host->send({"ADManager", "onVideoComplete", ""}); // arrives while the scene loads
    rig.h.frames(1);
    rig.h.frames(1);
    EXPECT_EQ(ADManager::_instance.get(), first);
    EXPECT_EQ(rig.h.scene().buildIndex(), 1);
    ASSERT_EQ(rig.h.scene().findComponents<ADManager>(true).size(), 1u) << "the copy removed its object";
    EXPECT_EQ(rig.h.scene().findComponents<ADManager>(true)[0], first);
    EXPECT_NE(rig.h.scene().findByName("Other"), nullptr);
    EXPECT_EQ(first->ggtype, 2);
    EXPECT_TRUE(first->isGuoNei);
    EXPECT_EQ(first->startAdtime, 0);
    EXPECT_EQ(rewarded, 1);
    ADManager::Readout after = first->readout();
    EXPECT_EQ(after.insertTimeLimit, before.insertTimeLimit);
    EXPECT_NEAR(after.insertTimeCount, before.insertTimeCount - 0.04f, 1e-4f);
    EXPECT_NEAR(after.bjgcount, before.bjgcount + 0.04f, 1e-4f);
    EXPECT_EQ(after.timedCallbacks, 1u);
    EXPECT_TRUE(after.hasAction);
    EXPECT_EQ(rig.host->callCount("showBanner"), queries) << "the copy asked for no banner of its own";
    EXPECT_EQ(rig.h.log().count("===awake=="), 2);
    EXPECT_EQ(rig.h.log().count("===Start=="), 1);
    EXPECT_EQ(rig.h.log().count("==ggtype=="), 1) << "the copy asked the host nothing";
    rig.seconds(25.0f);
    EXPECT_EQ(ran, 1) << "the first one's timed callback survived the load";
}

} // namespace
