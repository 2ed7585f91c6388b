// The small advert scripts on panels and buttons, each through the real ad manager and host.
#include "engine/core/Calendar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADGGType.h"
#include "game/ads/ADManager.h"
#include "game/ads/InertEnable.h"
#include "game/ads/MoreScript.h"
#include "game/ads/NewBehaviourScript.h"
#include "game/ads/VivoScript.h"
#include "game/ads/YszcScripte.h"
#include "game/ads/myadmanager.h"
#include "game/ads/showinertad.h"
#include "game/core/SettingsKeys.h"
#include "tests/game/ads/AdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using adtest::AdRig;
using game::ads::ADManager;
using game::ads::gnhw;
using game::ads::myadmanager;
using game::ads::showinertad;

/// Opens and closes `panel` `times` times, a frame apart.
void openAndClose(AdRig& rig, engine::SceneObject& panel, int times) {
    // Each round ends with the panel closed, so the next round or call starts with a real
    // closed-to-open change. The frame after each switch lets scripts run in that state; 2 rounds
    // take 4 frames.
    for (int i = 0; i < times; ++i) {
        panel.setActive(true);
        rig.h.frames(1);
        panel.setActive(false);
        rig.h.frames(1);
    }
}

// The counter is static and keeps what earlier tests left in it, so the threshold is set relative
// to it. If it stands at 7, the threshold is 10: openings 8 and 9 show nothing, 10 and 11 show one
// advert each.
TEST(showinertad, ACountedResultPanelWaitsForTheStartAdtimeOpening) {
    AdRig rig(3);
    engine::SceneObject* panel = nullptr;
    rig.start({.area = gnhw::EN, .startAdtime = showinertad::intime + 3}, [&](engine::Scene& s) {
        panel = &s.createObject("CompletePanel");
        // Closed before the script is added, so that building the scene does not count as an
        // opening.
        panel->setActive(false);
        panel->addComponent<showinertad>()->isdelay = false;
    });
    rig.h.frames(1);
    const int before = showinertad::intime;
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE(opening);
        rig.seconds(1.1f); // past the 1 s interval of ad type 3
        openAndClose(rig, *panel, 1);
        EXPECT_EQ(rig.h.log().count("CompletePanel==onenable" + std::to_string(before + opening)), 1);
        EXPECT_EQ(rig.host->callCount("showInsert"), opening < 3 ? 0 : opening - 2);
    }
}

// Type 2 works once: the first opening starts a 3.5 s wait, leaves the counter alone and sets the
// type back to 1, so the next opening takes the counted path.
TEST(showinertad, TypeTwoAsksOnceAfterThreeAndAHalfSecondsUncountedThenCounts) {
    AdRig rig(3);
    engine::SceneObject* panel = nullptr;
    showinertad* trigger = nullptr;
    rig.start({.area = gnhw::EN}, [&](engine::Scene& s) {
        panel = &s.createObject("FailedPanel");
        panel->setActive(false);
        trigger = panel->addComponent<showinertad>();
        trigger->type = 2;
    });
    rig.h.frames(1);
    const int before = showinertad::intime;
    openAndClose(rig, *panel, 1);
    EXPECT_EQ(trigger->type, 1);
    EXPECT_EQ(showinertad::intime, before) << "the first opening is not counted";
    rig.seconds(3.3f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 0);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 1) << "3.5 s after the opening, even with the panel closed";
    // The second request would come too soon after the first for ad type 3, so its interval is
    // waited out first.
    rig.seconds(1.1f);
    openAndClose(rig, *panel, 1);
    EXPECT_EQ(showinertad::intime, before + 1);
    rig.seconds(0.5f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 2) << "then counted, after incd";
}

// A threshold of 1000000 openings is out of reach here, so an advert that still appears shows that
// this path skips the count.
TEST(showinertad, WithIstimeTheWaitRunsOnMyadmanagerInUnscaledTimeWithoutTheCountCheck) {
    AdRig rig(3);
    engine::SceneObject* panel = nullptr;
    myadmanager* helper = nullptr;
    rig.start({.area = gnhw::EN, .startAdtime = 1000000}, [&](engine::Scene& s) {
        helper = s.createObject("Helper").addComponent<myadmanager>();
        panel = &s.createObject("CompletePanel");
        panel->setActive(false);
        auto* trigger = panel->addComponent<showinertad>();
        trigger->istime = true;
        trigger->incd = 0.7f;
    });
    rig.h.frames(1);
    // The end of a mission crawls at a time scale of 0.001.
    rig.h.runtime().clock().setTimeScale(0.0f);
    panel->setActive(true);
    // No frame runs between the opening and this check: the trigger hands its incd to the helper
    // at once. The advert then falls between the checks at 0.6 s and 0.8 s.
    EXPECT_FLOAT_EQ(helper->insertdelay1, 0.7f);
    rig.seconds(0.6f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 0);
    rig.seconds(0.2f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 1);
    EXPECT_EQ(rig.h.log().count("==================="), 1);
}

TEST(InertEnable, CountsItsOwnOpeningsApartFromShowinertad) {
    AdRig rig(3);
    engine::SceneObject* panel = nullptr;
    const int other = showinertad::intime;
    // The threshold is two above this class's own static counter: the first opening stays below it
    // and the second reaches it.
    rig.start({.area = gnhw::EN, .startAdtime = game::ads::InertEnable::intime + 2}, [&](engine::Scene& s) {
        panel = &s.createObject("StorePanel");
        panel->setActive(false);
        panel->addComponent<game::ads::InertEnable>()->isdelay = true;
    });
    rig.h.frames(1);
    openAndClose(rig, *panel, 1);
    rig.seconds(1.1f);
    EXPECT_EQ(rig.host->callCount("showInsert"), 0);
    openAndClose(rig, *panel, 1);
    EXPECT_EQ(rig.host->callCount("showInsert"), 1) << "0.01 s after the second opening";
    EXPECT_EQ(showinertad::intime, other);
}

// Tests must call start first: until then rig, helper and label are null, and notice() reads
// through helper. The rig is held by pointer because its ad type is known only in start. helper
// and label point into the rig's scene and are valid no longer than it is.
class MyAdManagerTest : public testing::Test {
protected:
    void start(int adType, bool hasMore) {
        rig = std::make_unique<AdRig>(adType);
        rig->start({.area = gnhw::CN, .hasMore = hasMore}, [this](engine::Scene& s) {
            engine::SceneObject& notice = s.createObject("NoticePanel");
            notice.setActive(false);
            label = s.createObject("Text", &notice).addComponent<engine::ui::Label>();
            helper = s.createObject("AdHelper").addComponent<myadmanager>();
            helper->tishi = &notice;
            // Seconds between icon adverts. The x, y and s set below reach the host in that order,
            // as 20, 30 and 120.
            helper->icontimecd = 10.0f;
            helper->x = 20;
            helper->y = 30;
            helper->s = 120;
        });
        rig->h.frames(1);
    }
    engine::SceneObject& notice() { return *helper->tishi; }
    std::unique_ptr<AdRig> rig;
    myadmanager* helper = nullptr;
    engine::ui::Label* label = nullptr;
};

// The first advert falls between the checks at 2.4 s and 2.6 s, the second about 10 s later. The
// time scale is zero for that second wait, so a countdown in game time would not finish.
TEST_F(MyAdManagerTest, TheIconAdvertStartsTwoAndAHalfSecondsInAndRepeatsInUnscaledTime) {
    start(1, true);
    EXPECT_EQ(myadmanager::_instance.get(), helper);
    rig->seconds(2.4f);
    EXPECT_EQ(rig->host->callCount("showNative"), 0);
    rig->seconds(0.2f);
    // Stops the test on failure, because the next line reads the last host call, which must exist.
    ASSERT_EQ(rig->host->callCount("showNative"), 1);
    EXPECT_EQ(rig->host->calls().back().args, (std::vector<engine::platform::HostArg>{20, 30, 120}));
    rig->h.runtime().clock().setTimeScale(0.0f);
    rig->seconds(10.1f);
    EXPECT_EQ(rig->host->callCount("showNative"), 2);
}

TEST_F(MyAdManagerTest, WithoutMoreAdvertsThereIsNoIconAdvert) {
    start(1, false);
    // Long enough for a first icon advert at 2.5 s and repeats near 12.5 s and 22.5 s, so a
    // missing one is not just late.
    rig->seconds(30.0f);
    EXPECT_EQ(rig->host->callCount("showNative"), 0);
}

TEST_F(MyAdManagerTest, InsertdelayWaitsWhileTheGameIsFrozenInsertdelay1AndTheIconDoNot) {
    start(3, true);
    // Lets the first icon advert pass, so that icontime is counting towards the repeat when it is
    // compared below.
    rig->seconds(2.6f);
    rig->h.runtime().clock().setTimeScale(0.0f);
    helper->insertdelay = 0.5f;
    rig->seconds(1.0f);
    EXPECT_FLOAT_EQ(helper->insertdelay, 0.5f);
    EXPECT_EQ(rig->host->callCount("showInsert"), 0);
    helper->insertdelay1 = 0.5f;
    const float icon = helper->icontime;
    rig->seconds(0.6f);
    EXPECT_EQ(rig->host->callCount("showInsert"), 1);
    EXPECT_LT(helper->icontime, icon - 0.5f);
    rig->seconds(1.1f); // past the 1 s interval, the game still frozen
    EXPECT_FLOAT_EQ(helper->insertdelay, 0.5f);
    rig->h.runtime().clock().setTimeScale(1.0f);
    // Game time runs again, and 0.6 s uses up the 0.5 s that insertdelay kept through the freeze.
    rig->seconds(0.6f);
    EXPECT_EQ(rig->host->callCount("showInsert"), 2);
    rig->seconds(5.0f);
    EXPECT_EQ(rig->host->callCount("showInsert"), 2) << "each delay fires once per setting";
}

// The notice is still up at 1.4 s and down at 1.6 s. Had the second call restarted the wait, the
// hide would come at 2.5 s.
TEST_F(MyAdManagerTest, ANoticeHidesOneAndAHalfSecondsAfterItsFirstCall) {
    start(1, false);
    helper->text1();
    EXPECT_TRUE(notice().activeSelf());
    EXPECT_EQ(label->text, "积分不足");
    rig->seconds(1.0f);
    helper->text1();
    EXPECT_EQ(rig->h.log().count("is already pending"), 1) << "the second, equal hide is refused";
    rig->seconds(0.4f);
    EXPECT_TRUE(notice().activeSelf());
    rig->seconds(0.2f);
    EXPECT_FALSE(notice().activeSelf()) << "1.5 s after the first call, not the second";
}

// text1 at 0 s sets a hide for 1.5 s and text2 at 1 s sets one for 2.5 s. The first closes the
// panel; text2 at 1.6 s reopens it, but its new hide is refused, so the one for 2.5 s closes it
// after about 0.9 s.
TEST_F(MyAdManagerTest, TwoDifferentNoticesSetTwoHidesAndTheFirstToExpireHides) {
    start(1, false);
    helper->text1();
    rig->seconds(1.0f);
    helper->text2();
    EXPECT_EQ(label->text, "关卡未解锁");
    EXPECT_EQ(rig->h.log().count("is already pending"), 0);
    rig->seconds(0.6f);
    EXPECT_FALSE(notice().activeSelf()) << "text1's hide";
    helper->text2();
    EXPECT_TRUE(notice().activeSelf());
    EXPECT_EQ(rig->h.log().count("is already pending"), 1) << "text2's hide is still pending";
    rig->seconds(1.0f);
    EXPECT_FALSE(notice().activeSelf()) << "that hide, 1.5 s after the first text2, ends this showing early";
}

// The second text2 comes 50 frames after the first, and the panel must be down 26 frames later.
// The wait therefore runs from the first call, 76 frames back.
TEST(myadmanager, WithoutAnAdManagerTheNoticeStillHidesOnce) {
    test::Headless h;
    myadmanager* helper = nullptr;
    engine::SceneObject* notice = nullptr;
    h.load([&](engine::Scene& s) {
        notice = &s.createObject("NoticePanel");
        s.createObject("Text", notice).addComponent<engine::ui::Label>();
        helper = s.createObject("AdHelper").addComponent<myadmanager>();
        helper->tishi = notice;
    });
    helper->text2();
    h.frames(50);
    helper->text2();
    h.frames(26);
    EXPECT_FALSE(notice->activeSelf());
}

TEST(ADGGType, HidesItsObjectOnlyWhenThereAreNoAdverts) {
    for (const int adType : {0, 2}) {
        SCOPED_TRACE(adType);
        AdRig rig(adType);
        engine::SceneObject* button = nullptr;
        rig.start({.area = gnhw::CN}, [&](engine::Scene& s) {
            button = &s.createObject("VideoButton");
            button->addComponent<game::ads::ADGGType>();
        });
        // Checked before another frame runs, so a script that hid the button at once would fail
        // here.
        EXPECT_TRUE(button->activeSelf()) << "it waits 0.01 s";
        rig.h.frames(2);
        EXPECT_EQ(button->activeSelf(), adType != 0);
    }
}

// The rows are filled by position: three inputs, then the two expected results. Swapping two of
// the bools would still compile.
struct ButtonCase {
    gnhw area;
    bool hasMore;
    bool isApplication;
    bool moreShown;
    bool privacyShown;
};

// The third row differs from the first only in hasMore and the fourth only in isApplication, so
// each shows that one flag alone hides the more button.
TEST(MarketButtons, MoreGamesNeedsDomesticMoreAndNoApplicationAndPrivacyNeedsDomestic) {
    const ButtonCase cases[] = {
        {gnhw::CN, true, false, true, true},   {gnhw::APP, true, false, true, true},
        {gnhw::CN, false, false, false, true}, {gnhw::CN, true, true, false, true},
        {gnhw::EN, true, false, false, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.area) << c.hasMore << c.isApplication);
        AdRig rig(1);
        engine::SceneObject *more = nullptr, *privacy = nullptr;
        rig.start({.area = c.area, .hasMore = c.hasMore, .isApplication = c.isApplication}, [&](engine::Scene& s) {
            more = &s.createObject("MoreButton");
            more->addComponent<game::ads::MoreScript>();
            privacy = &s.createObject("PrivacyButton");
            privacy->addComponent<game::ads::YszcScripte>();
        });
        rig.h.frames(1);
        EXPECT_EQ(more->activeSelf(), c.moreShown);
        EXPECT_EQ(privacy->activeSelf(), c.privacyShown);
        // The handlers are called directly, shown button or not, and must reach the host once in
        // every row, even for EN where both buttons are hidden.
        more->getComponent<game::ads::MoreScript>()->clickMore();
        privacy->getComponent<game::ads::YszcScripte>()->clickMore();
        EXPECT_EQ(rig.host->callCount("more"), 1);
        EXPECT_EQ(rig.host->callCount("yszc"), 1);
    }
}

// The process-wide calendar points at this fixture's member, so TearDown has to reset it before
// the fixture is destroyed.
class VivoScriptTest : public testing::Test {
protected:
    void start(int storedDay, int today) {
        // The date and the stored day must be in place before the scene starts, because the script
        // compares them then to decide whether the reward button shows.
        calendar.set({2026, 3, today});
        engine::setCalendar(&calendar);
        rig.h.settings().setInt(game::core::kGameHubDay, storedDay);
        rig.start({.area = gnhw::EN}, [this](engine::Scene& s) {
            vivo = s.createObject("GameCentre").addComponent<game::ads::VivoScript>();
            vivo->btn1 = &s.createObject("RewardButton");
            vivo->btn2 = &s.createObject("EnterButton");
            vivo->gamecenterLayer = &s.createObject("GameCentreLayer");
            vivo->gamecenterLayer->setActive(false);
        });
        rig.h.frames(1);
    }
    void TearDown() override { engine::setCalendar(nullptr); }
    engine::FixedCalendar calendar{{2026, 3, 1}};
    AdRig rig{1};
    game::ads::VivoScript* vivo = nullptr;
};

TEST_F(VivoScriptTest, TheRewardButtonHidesOnTheDayTheRewardWasTaken) {
    start(5, 5);
    EXPECT_FALSE(vivo->btn1->activeSelf());
    EXPECT_EQ(rig.h.log().count("=======recourdday:5"), 1);
}

TEST_F(VivoScriptTest, OnAnotherDayTheRewardIsOfferedAndTakingItStoresToday) {
    start(5, 6);
    EXPECT_TRUE(vivo->btn1->activeSelf());
    vivo->clickbtn();
    EXPECT_TRUE(vivo->gamecenterLayer->activeSelf());
    // The reply has to be set up before open makes the call that it answers. It reaches the ad
    // manager's object in the next frame, and only then are the buttons hidden and day 6 stored.
    rig.host->replyTo("enterVivoGameCenter", {"ADManager", "enterVivoGameCenterSucccess", ""});
    vivo->open();
    EXPECT_EQ(rig.host->callCount("enterVivoGameCenter"), 1);
    EXPECT_TRUE(vivo->btn1->activeSelf()) << "nothing before the host reports success";
    rig.h.frames(1);
    EXPECT_EQ(rig.h.log().count(" == enter=="), 1);
    EXPECT_FALSE(vivo->btn1->activeSelf());
    EXPECT_FALSE(vivo->btn2->activeSelf());
    EXPECT_EQ(rig.toasts(), std::vector<std::string>{"恭喜获得奖励"}) << "in English builds too";
    EXPECT_EQ(rig.h.settings().getInt(game::core::kGameHubDay), 6);
}

TEST(NewBehaviourScript, LogsTheFourCornersOfItsRectangle) {
    test::Headless h;
    h.load([](engine::Scene& s) {
        engine::SceneObject& probe = s.createObject("Probe");
        probe.addComponent<engine::ui::RectTransform>()->setSizeDelta({40, 20});
        probe.addComponent<game::ads::NewBehaviourScript>();
    });
    // Drops lines written while loading, so that the count covers just the one frame, with one
    // line per corner.
    h.log().clear();
    h.frames(1);
    EXPECT_EQ(h.log().lines().size(), 4u);
}

} // namespace
