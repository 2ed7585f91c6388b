// The network-0 control keeps one instance for the whole run, and only while network 0 is chosen.
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdNetworkControl.h"
#include "game/ads/AdmobControl.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

using game::ads::AdmobControl;
using game::ads::AdNetwork;
using game::ads::AdNetworkControl;

/// Chooses a network for one test and puts the process-wide choice back afterwards.
class NetworkChoice {
public:
    // The old choice is saved in the initialiser, before the body overwrites it.
    explicit NetworkChoice(AdNetwork network) : m_previous(AdNetworkControl::DefaultAdNetwork) {
        AdNetworkControl::DefaultAdNetwork = network;
    }
    // Runs on every way out of a test, including the early return of a failed ASSERT, so one
    // test's network does not leak into the next.
    ~NetworkChoice() { AdNetworkControl::DefaultAdNetwork = m_previous; }
    // A copy would put the old choice back a second time, possibly in the middle of another test.
    NetworkChoice(const NetworkChoice&) = delete;
    NetworkChoice& operator=(const NetworkChoice&) = delete;

private:
    AdNetwork m_previous;
};

/// Scenes 0 and 1 each hold an "AdmobHolder" root whose control carries the scene's number in
/// its banner id, so a test can tell which scene's control is the one left.
void addScenes(test::Headless& h) {
    // The index is captured by value because the builders run later, when the loop variable is
    // gone. "Other" is there to show that a dropped control takes nothing else with it.
    for (int index = 0; index < 2; ++index)
        h.runtime().setSceneBuilder(index, "scene" + std::to_string(index), [index](engine::Scene& s) {
            s.createObject("Other");
            s.createObject("AdmobHolder").addComponent<AdmobControl>()->bannerID = "scene" + std::to_string(index);
        });
}

std::vector<AdmobControl*> controls(engine::Scene& scene) { return scene.findComponents<AdmobControl>(true); }

TEST(AdmobControl, TheFirstControlIsKeptAndLaterScenesDropTheirOwn) {
    // Declared before the runtime and so destroyed after it: the network stays chosen while the
    // scenes are torn down.
    NetworkChoice network(AdNetwork::Admob);
    test::Headless h;
    addScenes(h);
    ASSERT_FALSE(AdmobControl::instance) << "no instance is left over from another runtime";
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    AdmobControl* first = AdmobControl::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().keptAcrossLoads());

    // Going back to scene 0 matters: its new control has the same banner id as the kept one, so
    // there the pointer comparison tells them apart.
    for (int index : {1, 0, 1}) {
        SCOPED_TRACE(index);
        h.runtime().loadScene(index);
        // The checks need both the requested load and the removal of the duplicate to be finished.
        h.frames(2);
        EXPECT_EQ(h.scene().buildIndex(), index);
        EXPECT_EQ(AdmobControl::instance.get(), first);
        const std::vector<AdmobControl*> left = controls(h.scene());
        ASSERT_EQ(left.size(), 1u) << "the new scene's own control destroyed its object";
        EXPECT_EQ(left[0], first);
        EXPECT_EQ(left[0]->bannerID, "scene0");
        EXPECT_NE(h.scene().findByName("Other"), nullptr) << "nothing else of the new scene is touched";
    }
}

// The control left after the second load must be scene 1's. If scene 0's had been kept, there
// would be two, or the banner id would read "scene0".
TEST(AdmobControl, WithThePlugInNetworkNothingIsRegisteredKeptOrDestroyed) {
    NetworkChoice network(AdNetwork::Startapp);
    test::Headless h;
    addScenes(h);
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    EXPECT_FALSE(AdmobControl::instance);
    h.runtime().loadScene(1);
    h.frames(2);
    const std::vector<AdmobControl*> left = controls(h.scene());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->bannerID, "scene1") << "scene 0's control went with its scene";
    EXPECT_FALSE(AdmobControl::instance);
}

TEST(AdmobControl, ANewControlRegistersOnceTheKeptOneIsGone) {
    NetworkChoice network(AdNetwork::Admob);
    test::Headless h;
    addScenes(h);
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    AdmobControl* first = AdmobControl::instance.get();
    ASSERT_NE(first, nullptr);
    // After this frame first points to a destroyed object and must not be used. The instance
    // handle empties by itself, which is what lets scene 1's control register instead of dropping
    // its own object.
    h.scene().destroy(first->object());
    h.frames(1);
    EXPECT_FALSE(AdmobControl::instance);

    h.runtime().loadScene(1);
    h.frames(2);
    const std::vector<AdmobControl*> left = controls(h.scene());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(AdmobControl::instance.get(), left[0]);
    EXPECT_EQ(left[0]->bannerID, "scene1");
}

// Being a child does not stop the control from registering; the log line is the sign that it will
// go with its scene.
TEST(AdmobControl, AControlBelowAnotherObjectSaysItCannotOutliveItsScene) {
    NetworkChoice network(AdNetwork::Admob);
    test::Headless h;
    h.load([](engine::Scene& s) {
        engine::SceneObject& parent = s.createObject("Ads");
        s.createObject("AdmobHolder", &parent).addComponent<AdmobControl>();
    });
    EXPECT_TRUE(AdmobControl::instance);
    EXPECT_EQ(h.log().count("only root objects survive scene loads"), 1);
}

// The phone's SDK draws these adverts itself: the game's requests change nothing, with or without
// an instance, and never make one.
TEST(AdmobControl, ItsRequestsChangeNothingWithOrWithoutAnInstance) {
    NetworkChoice network(AdNetwork::Admob);
    test::Headless h;
    ASSERT_FALSE(AdmobControl::instance);
    // These three are static, so they can be called before any scene or control exists.
    AdmobControl::ShowBanner();
    AdmobControl::HideBanner();
    AdmobControl::ShowInsterstitial();
    EXPECT_FALSE(AdmobControl::instance) << "a request registers no instance";
    EXPECT_TRUE(h.log().lines().empty());

    h.load([](engine::Scene& s) { s.createObject("AdmobHolder").addComponent<AdmobControl>(); });
    AdmobControl* kept = AdmobControl::instance.get();
    ASSERT_NE(kept, nullptr);
    // Counted after the load, and the log is cleared next, so that the checks below see just the
    // effect of the requests.
    const std::size_t objects = h.scene().objectCount();
    h.log().clear();
    AdmobControl::ShowBanner();
    AdmobControl::HideBanner();
    AdmobControl::ShowInsterstitial();
    kept->GetBannerAd();
    kept->GetInterstitialAd();
    kept->InterstitialDelegate("interstitial", "closed");
    h.frames(2);
    EXPECT_EQ(AdmobControl::instance.get(), kept);
    EXPECT_TRUE(kept->object().keptAcrossLoads());
    EXPECT_EQ(h.scene().objectCount(), objects);
    // The test sets none of these fields, so they must still hold their defaults after the calls.
    EXPECT_EQ(kept->bannerID, "YOUR_BANNER_ID");
    EXPECT_EQ(kept->interstitialID, "YOUR_INTERSTITIAL_ID");
    EXPECT_FALSE(kept->testMode);
    EXPECT_EQ(kept->testDeviceID, "YOURT_DEVICE_ID");
    EXPECT_TRUE(h.log().lines().empty());
}

} // namespace
