/*
 * Loads the advert test scene from its file into a headless runtime and works it as a player
 * would, by clicking buttons and running frames. The results are read from the calls the scripted
 * host recorded, from the log and from which objects are active. The fixture registers the
 * components and names the scene file but does not load it, so each test loads scene 2 itself.
 * Tests that use the menu first let its timed hiding and return go by.
 */
#include "engine/scene/Lookup.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdComponents.h"
#include "game/ads/Demo.h"
#include "tests/game/ads/NativeAdRig.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::HostMessage;

// The generated advert test scene, played headless with a scripted desktop host.
class AdTestSceneTest : public ::testing::Test {
protected:
    // Ad type 3 is the one with the 1 s interval between interstitials that the button test has to
    // wait out. The registrations go into the global registry, so a test that builds a second rig
    // need not repeat them.
    AdTestSceneTest() : rig(3) {
        engine::registerUiComponents(engine::Registry::global());
        game::ads::registerComponents(engine::Registry::global());
        rig.ui->setScreenSize({1280, 720});
        rig.h.runtime().setSceneFile(2, SNIPER_ADS_SCENE);
    }

    // The part before the first slash names a root and the rest is passed to findChild():
    // "Canvas/Menu" looks for "Menu" under the root "Canvas". Inactive objects are found too, as
    // the hidden native panel shows. The result is null if no root has the name or the child is
    // missing.
    engine::SceneObject* find(std::string_view path) {
        for (engine::SceneObject* root : rig.h.scene().roots())
            if (root->name() == path.substr(0, path.find('/')))
                return path.find('/') == std::string_view::npos ? root
                                                                : root->findChild(path.substr(path.find('/') + 1));
        return nullptr;
    }

    adtest::NativeAdRig rig;
};

TEST_F(AdTestSceneTest, everyButtonMakesItsRequestAndTheMenuHidesAndComesBack) {
    ASSERT_TRUE(rig.h.runtime().loadSceneNow(2));
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
    engine::SceneObject* menu = find("Canvas/Menu");
    ASSERT_NE(menu, nullptr);
    // The menu is still shown at 1.9 s, hidden at 2.1 s and back at 4.1 s. The margins keep the
    // checks off the exact moments of change.
    rig.seconds(1.9f);
    EXPECT_TRUE(menu->activeSelf());
    rig.seconds(0.2f);
    EXPECT_FALSE(menu->activeSelf());
    rig.seconds(2.0f);
    EXPECT_TRUE(menu->activeSelf());

    struct Press {
        const char* button;
        const char* hostCall;
    };
    // The host's method names often differ from the button names, as with "showInsertSize" and
    // "showInsertSzie", and have to be matched letter for letter.
    const Press presses[] = {
        {"showInsert", "showInsertIdIndex"},
        {"showInsertid", "showInsertId"},
        {"showInsertSize", "showInsertSzie"},
        {"showInsertVideo", "FullScreenVideo"},
        {"showVideo", "showVideo"},
        {"showBanner", "showBanner"},
        {"hideBanner", "hideBanner"},
        {"showNative", "showNative"},
        {"hidNative", "hideNative"},
        {"showNativeImg", "showNativeImage_selfId"},
        {"nativeImageBtnClicked", "nativeImageBtnClicked_self"},
        {"onEvent", "onEvent"},
        {"haoping", "haoping"},
        {"slts", "slts"},
        {"more", "more"},
        {"yszc", "yszc"},
        {"exitgame", "exitGame"},
        {"enterGameCenter", "enterVivoGameCenter"},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.button);
        engine::SceneObject* object = menu->findChild(press.button);
        ASSERT_NE(object, nullptr);
        auto* button = object->getComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        // Calls are recorded from the start of the rig, so only the increase counts: one click
        // must add exactly one call.
        const int before = rig.host->callCount(press.hostCall);
        button->click();
        rig.seconds(1.1f); // past the 1 s interstitial interval of ad type 3
        EXPECT_EQ(rig.host->callCount(press.hostCall), before + 1);
    }
    // The arguments the buttons supply.
    for (const auto& call : rig.host->calls()) {
        if (call.method == "showInsertId") {
            EXPECT_EQ(std::get<std::string>(call.args.at(0)), "1001");
        } else if (call.method == "showInsertSzie") {
            EXPECT_EQ(std::get<int>(call.args.at(0)), 50);
        } else if (call.method == "showNative" && std::get<int>(call.args.at(0)) == 30) {
            EXPECT_EQ(std::get<int>(call.args.at(2)), 40);
        } else if (call.method == "slts") {
            EXPECT_EQ(std::get<int>(call.args.at(0)), 16);
        } else if (call.method == "onEvent") {
            EXPECT_EQ(std::get<std::string>(call.args.at(0)), "enterGame");
        }
    }
}

TEST_F(AdTestSceneTest, theNativePictureButtonShowsThePanelWithTheHostsAnswer) {
    ASSERT_TRUE(rig.h.runtime().loadSceneNow(2));
    // By 4.5 s the menu has been hidden and shown again, so its button can be used.
    rig.seconds(4.5f);
    engine::SceneObject* panel = find("Canvas/NativeAd");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    // The answer is set up before the click, so it is ready when the host gets the call. Its text
    // is a row of "key,value;" pairs, with both pictures served by the rig's own server.
    rig.host->replyTo("showNativeImage_selfId",
                      HostMessage{"ADManager", "onRetrurnBtnStr",
                                  "clickBnText,立即下载;logo," + rig.server.url("/pattern.jpg") + ";img," +
                                      rig.server.url("/pattern.png") + ";"});
    find("Canvas/Menu/showNativeImg")->getComponent<engine::ui::Button>()->click();
    engine::SceneObject* bg = panel->findChild("bg");
    // The pictures arrive some frames after the answer, so frames are run until the area is active
    // and both sprites are set.
    ASSERT_TRUE(rig.until([&] {
        auto* logo = bg->findChild("logo")->getComponent<engine::ui::Image>();
        return bg->activeSelf() && bg->getComponent<engine::ui::Image>()->sprite && logo->sprite;
    }));
    EXPECT_EQ(bg->findChild("clickBtn/Text")->getComponent<engine::ui::Label>()->text, "立即下载");
    // The advert's own button reports the click and hides the area.
    bg->findChild("clickBtn")->getComponent<engine::ui::Button>()->click();
    rig.h.frames(1);
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(rig.host->callCount("nativeImageBtnClicked_self"), 1);
}

TEST_F(AdTestSceneTest, withAdTypeZeroTheRewardIsLoggedAtOnce) {
    // The fixture's rig has ad type 3, so this test needs its own rig with type 0 and sets the
    // screen size and scene file again.
    adtest::NativeAdRig none(0);
    none.ui->setScreenSize({1280, 720});
    none.h.runtime().setSceneFile(2, SNIPER_ADS_SCENE);
    ASSERT_TRUE(none.h.runtime().loadSceneNow(2));
    none.seconds(4.5f);
    engine::SceneObject* button = nullptr;
    for (engine::SceneObject* root : none.h.scene().roots())
        if (root->name() == "Canvas") button = root->findChild("Menu/showVideo");
    ASSERT_NE(button, nullptr);
    button->getComponent<engine::ui::Button>()->click();
    // No frame runs between the click and this check, so the reward has to be given within the
    // click itself.
    EXPECT_EQ(none.h.log().count("这里写获得奖励的方法"), 1);
    EXPECT_EQ(none.host->callCount("showVideo"), 0);
}

} // namespace
