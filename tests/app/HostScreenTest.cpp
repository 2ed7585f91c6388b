/*
 * Drives the host's own screen (toasts, exit dialog, demo adverts) in a whole game host with a
 * one-object scene. Requests go in through the bridge as the game makes them, and keys, clicks and
 * touches through the input sink. The outcome is read from the screen's state, the game's input,
 * the log and the messages the advert object received. Requests and messages take effect as frames
 * run, so the tests step frames between an act and its check.
 */
#include "app/host/GameHost.h"
#include "app/host/HostScreen.h"
#include "app/host/NativeAdvertFile.h"
#include "engine/input/Input.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host_screen_test {

using app::HostScreen;
using engine::platform::HostArg;
using engine::platform::Key;
using engine::platform::PointerButton;
using testing::ElementsAre;
using Button = HostScreen::Button;

// The game's advert object as the host sees it: it writes down every message it is sent.
struct AdvertObject : engine::Component {
    // Messages find their method by these strings, so the spellings, odd ones included, have to
    // stay as the host sends them.
    static void describe(engine::TypeBuilder<AdvertObject>& type) {
        type.operation("onVideoShow", &AdvertObject::onVideoShow)
            .operation("onVideoComplete", &AdvertObject::onVideoComplete)
            .operation("onVideoClose", &AdvertObject::onVideoClose)
            .operation("onVideoFailed", &AdvertObject::onVideoFailed)
            .operation("onBannerClose", &AdvertObject::onBannerClose)
            .operation("vormiExitGame", &AdvertObject::vormiExitGame)
            .operation("onRetrurnBtnStr", &AdvertObject::onRetrurnBtnStr);
    }
    void onVideoShow() { heard.push_back("onVideoShow"); }
    void onVideoComplete() { heard.push_back("onVideoComplete"); }
    void onVideoClose() { heard.push_back("onVideoClose"); }
    void onVideoFailed() { heard.push_back("onVideoFailed"); }
    void onBannerClose() { heard.push_back("onBannerClose"); }
    void vormiExitGame() { heard.push_back("vormiExitGame"); }
    // The prefix keeps an empty answer visible: it is recorded as "data:", which differs from no
    // message at all.
    void onRetrurnBtnStr(const std::string& data) { heard.push_back("data:" + data); }
    std::vector<std::string> heard;
};

class HostScreenTest : public testing::Test {
protected:
    // Builds a fresh game and runs one frame. It may be called again in the same test, but only
    // after host.reset(): assigning settings destroys the old store, which the old host still
    // points to.
    void start(app::ScreenHostOptions screen = {}, int language = app::kHostLanguageEnglish) {
        app::registerAllComponents(engine::Registry::global());
        settings = engine::platform::SettingsStore::open(folder / "settings.db");
        app::HostOptions options;
        options.assets = test::fixturePath("render");
        options.settings = settings.get();
        options.desktopHost.languageType = language;
        options.screenHost = std::move(screen);
        host = app::GameHost::create(options);
        ASSERT_TRUE(host);
        ASSERT_NE(host->hostScreen(), nullptr);
        // The builder runs inside loadSceneNow, which is what sets advert. The scene owns the
        // component, so the pointer is good only while this host and scene live.
        host->runtime().setSceneBuilder(0, "adverts", [this](engine::Scene& s) {
            advert = s.createObject("ADManager").addComponent<AdvertObject>();
        });
        ASSERT_TRUE(host->runtime().loadSceneNow(0));
        frames(1);
    }
    void demo() {
        app::ScreenHostOptions options;
        options.demoAdverts = true;
        // Only the path is handed over here. The file need not exist yet, and the native data test
        // writes it after this returns.
        options.nativeData = folder / "native.txt";
        start(options);
    }
    HostScreen& screen() { return *host->hostScreen(); }
    engine::Input& input() { return *host->runtime().system<engine::Input>(); }
    // A quit makes run() return fewer frames than asked, which fails here; a test that expects the
    // quit calls host->run itself.
    void frames(int count) { ASSERT_EQ(host->run(count), count); }
    void call(std::string_view method, std::initializer_list<HostArg> args = {}) {
        EXPECT_TRUE(host->hostBridge().callStatic("game.Bridge", method, args)) << method;
    }
    // The window counts from the bottom-left corner; the host screen from the top-left.
    engine::Vec2 window(engine::Vec2 p) const { return {p.x, static_cast<float>(host->renderer().height()) - p.y}; }
    // Leaves the button down after its frame, so a test can look at the input before it calls
    // lift.
    void press(engine::Vec2 p) {
        host->inputSink().pointerDown(PointerButton::Left, window(p));
        frames(1);
    }
    void lift(engine::Vec2 p) {
        host->inputSink().pointerUp(PointerButton::Left, window(p));
        frames(1);
    }
    void click(Button button) {
        // An area is empty while its button is not showing. The assertion then leaves only this
        // helper, and the test itself goes on.
        const auto area = screen().area(button);
        ASSERT_TRUE(area) << "the button shows";
        const engine::Vec2 middle{area->x + area->width / 2, area->y + area->height / 2};
        press(middle);
        EXPECT_FALSE(input().keyHeld(engine::Key::MouseLeft)) << "the game never sees the press";
        lift(middle);
    }
    void key(Key k) {
        // Both events arrive before the same frame, so the screen has to act on a press that is
        // already over when the frame runs.
        host->inputSink().keyDown(k, false);
        host->inputSink().keyUp(k);
        frames(1);
    }
    /// Textured quads (glyphs) drawn inside `area` this frame.
    int glyphsIn(const app::HostRect& area) const {
        const auto& list = host->renderer().overlay();
        int count = 0;
        for (const auto& batch : list.batches()) {
            if (!batch.texture) continue;
            // Each quad takes six indices, and its first vertex stands for the whole: a batch of
            // 18 indices is 3 glyphs, each counted if that corner lies inside the area.
            for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
                const auto& v = list.vertices()[list.indices()[i]];
                if (app::contains(area, {v.x, v.y})) ++count;
            }
        }
        return count;
    }

    test::TempDir folder;
    engine::log::Capture log;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    AdvertObject* advert = nullptr;
};

TEST_F(HostScreenTest, AToastShowsAtTheBottomForTwoSecondsAndTheNextFollows) {
    start({}, app::kHostLanguageChinese);
    // Both toasts are asked for before a frame runs, so the second has to queue instead of
    // replacing the first.
    call("androidToast", {std::string("观看完整视频可获得奖励")});
    call("androidToast", {std::string("Reward for success")});
    frames(1);
    ASSERT_NE(screen().toastText(), nullptr);
    EXPECT_EQ(*screen().toastText(), "观看完整视频可获得奖励");
    const float w = static_cast<float>(host->renderer().width()), h = static_cast<float>(host->renderer().height());
    // The text has 11 characters, hence the 11. The area is the middle half of the width and the
    // lowest 30% of the height: at 1280 by 720, x from 320 to 960 and y from 504 to 720.
    EXPECT_GE(glyphsIn({w * 0.25f, h * 0.7f, w * 0.5f, h * 0.3f}), 11)
        << "every Chinese character drawn, bottom centre";
    frames(110); // 1.85 s in all
    ASSERT_NE(screen().toastText(), nullptr);
    EXPECT_EQ(*screen().toastText(), "观看完整视频可获得奖励");
    // That makes 121 frames since the request, 2.02 s at 60 a second, just past the first toast's
    // two seconds.
    frames(10);
    ASSERT_NE(screen().toastText(), nullptr) << "the second one waited its turn";
    EXPECT_EQ(*screen().toastText(), "Reward for success");
    // Another 121 frames outlast the second toast's own two seconds, which began only when the
    // first one ended.
    frames(121);
    EXPECT_EQ(screen().toastText(), nullptr);
    EXPECT_EQ(glyphsIn({0, 0, w, h}), 0) << "nothing left on screen";
    EXPECT_TRUE(advert->heard.empty()) << "a toast has no answer";
}

TEST_F(HostScreenTest, TheExitDialogQuitsOnlyWhenThePlayerConfirms) {
    struct Case {
        const char* how;
        std::function<void()> act;
        bool quits;
    };
    // The focus starts on cancel, so a stray Enter keeps the game running; one Tab moves it to
    // quit. Each act runs its own frames, so its effect is there when it returns.
    const Case cases[] = {
        {"quit clicked", [this] { click(Button::Quit); }, true},
        {"cancel clicked", [this] { click(Button::Cancel); }, false},
        {"Escape", [this] { key(Key::Escape); }, false},
        {"Enter on the first focus", [this] { key(Key::Enter); }, false},
        {"Tab to quit, then Enter",
         [this] {
             key(Key::Tab);
             key(Key::Enter);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        start();
        call("exitGame");
        frames(1);
        ASSERT_TRUE(screen().exitDialogShown());
        c.act();
        EXPECT_FALSE(screen().exitDialogShown());
        EXPECT_FALSE(input().backPressed()) << "Escape closed the dialog without pausing the game";
        if (c.quits) {
            // The quit waits for the frame that delivers the message.
            EXPECT_THAT(advert->heard, ElementsAre("vormiExitGame"));
            EXPECT_TRUE(host->runtime().quitRequested());
            EXPECT_EQ(host->run(1), 0) << "no frame runs after the quit";
        } else {
            // Three spare frames give a wrongly sent message time to arrive before the check that
            // nothing was heard.
            frames(3);
            EXPECT_TRUE(advert->heard.empty());
            EXPECT_FALSE(host->runtime().quitRequested());
        }
        // The next start() opens the store anew, so this host must let go of the old one first.
        host.reset();
    }
}

TEST_F(HostScreenTest, WhileADialogIsUpTheGameHearsNoKeysOrClicks) {
    start();
    host->inputSink().keyDown(Key::W, false); // held from before the dialog
    frames(1);
    call("exitGame");
    frames(1);
    // A point near the top-left corner, away from both buttons. The press is never lifted, so the
    // dialog must still be withholding it from the game in the checks below.
    press({10, 10});
    host->inputSink().keyDown(Key::R, false);
    frames(1);
    EXPECT_FALSE(input().keyHeld(engine::Key::MouseLeft));
    EXPECT_FALSE(input().keyHeld(engine::Key::R));
    // Only new presses are held back. If the release were swallowed too, W would stay held after
    // the dialog and the player would keep walking.
    host->inputSink().keyUp(Key::W);
    frames(1);
    EXPECT_FALSE(input().keyHeld(engine::Key::W)) << "a key held before the dialog is still let go";
    EXPECT_TRUE(screen().exitDialogShown()) << "a click beside the buttons does nothing";
}

TEST_F(HostScreenTest, ThePlainHostHasNoVideoAndNoNativeAdvert) {
    start();
    // Two of the four requests owe the game an answer and get one even without adverts: the video
    // fails and the native data is empty. The banner and the interstitial are passed over without
    // a message.
    call("showVideo");
    call("showNativeImage_self");
    call("showBanner");
    call("showInsert");
    frames(1);
    EXPECT_THAT(advert->heard, ElementsAre("onVideoFailed", "data:"));
    EXPECT_FALSE(screen().bannerShown());
    EXPECT_FALSE(screen().modal());
    EXPECT_EQ(log.count("desktop host: showInsert()"), 1) << "logged once per call";
}

TEST_F(HostScreenTest, TheDemoVideoRewardsOnlyAWatchedVideo) {
    demo();
    call("showVideo");
    frames(1);
    EXPECT_EQ(screen().frontCard(), HostScreen::Card::RewardedVideo);
    // About one second in, well before the end, so closing now sends onVideoClose and no
    // onVideoComplete.
    frames(60);
    click(Button::CardClose);
    frames(1);
    EXPECT_THAT(advert->heard, ElementsAre("onVideoShow", "onVideoClose"));
    EXPECT_FALSE(screen().frontCard());

    advert->heard.clear();
    call("showVideo");
    // A second request during play neither restarts the video nor queues another: onVideoShow is
    // heard once and no card is left at the end.
    call("showVideo"); // while one plays: not answered twice
    frames(290);       // 4.83 s
    EXPECT_THAT(advert->heard, ElementsAre("onVideoShow"));
    EXPECT_GT(screen().videoSecondsLeft(), 0.0f);
    // 302 frames in all, 5.03 s, so the five-second video has run out and closes by itself with
    // the reward.
    frames(12);
    EXPECT_THAT(advert->heard, ElementsAre("onVideoShow", "onVideoComplete"));
    EXPECT_FALSE(screen().frontCard());
}

TEST_F(HostScreenTest, TheDemoBannerClosesOnItsButtonAndTakesTheClickFromTheRifle) {
    demo();
    call("showBanner");
    frames(1);
    ASSERT_TRUE(screen().bannerShown());
    // The strip is worked out from the window size alone, so this size has to match the renderer's
    // for the press to land on the banner.
    const auto strip = app::HostLayout({1280, 720}).banner();
    press({strip.x + strip.width / 2, strip.y + strip.height / 2});
    EXPECT_FALSE(input().keyWentDown(engine::Key::MouseLeft)) << "a click on the banner is not a shot";
    lift({strip.x + strip.width / 2, strip.y + strip.height / 2});
    press({640, 300});
    EXPECT_TRUE(input().keyWentDown(engine::Key::MouseLeft)) << "above the banner the game has the mouse";
    lift({640, 300});

    // Hiding at the game's own request is not reported back: the list checked below holds just the
    // one onBannerClose from the button.
    call("hideBanner");
    frames(1);
    EXPECT_FALSE(screen().bannerShown());
    call("showBanner");
    call("showBanner"); // harmless while it shows
    frames(1);
    click(Button::BannerClose);
    // The click hides the banner; this further frame lets its message reach the advert object.
    frames(1);
    EXPECT_FALSE(screen().bannerShown());
    EXPECT_THAT(advert->heard, ElementsAre("onBannerClose"));

    // A finger closes it as the mouse does, and the game never sees that finger.
    call("showBanner");
    frames(1);
    // Read while the banner shows, since the area is empty once it closes. The same touch id must
    // be used for the start and the end, so that they count as one finger.
    const auto close = *screen().area(Button::BannerClose);
    const engine::Vec2 at = window({close.x + close.width / 2, close.y + close.height / 2});
    host->inputSink().touch(77, engine::platform::TouchPhase::Began, at);
    frames(1);
    EXPECT_TRUE(input().touches().empty());
    host->inputSink().touch(77, engine::platform::TouchPhase::Ended, at);
    frames(2);
    EXPECT_FALSE(screen().bannerShown());
    EXPECT_THAT(advert->heard, ElementsAre("onBannerClose", "onBannerClose"));
}

TEST_F(HostScreenTest, TheDemoInterstitialCoversTheGameUntilClosed) {
    demo();
    engine::Clock& clock = host->runtime().clock();
    // A scale other than 1 shows that closing brings back the earlier value and does not simply
    // reset it to normal speed.
    clock.setTimeScale(0.5f); // slow motion when it opens
    call("showInsertId", {std::string("level-end")});
    call("showNative", {30, 10, 40});
    frames(1);
    EXPECT_EQ(screen().frontCard(), HostScreen::Card::Interstitial);
    // Taken once the card is up, because the frame that opens it may still move game time. From
    // here on the clock must not change at all, so the comparison is exact.
    const double gameTime = clock.gameTime();
    frames(30);
    EXPECT_EQ(clock.gameTime(), gameTime) << "the game stands still behind it";
    EXPECT_TRUE(screen().nativeIconShown());
    press({640, 360});
    EXPECT_FALSE(input().keyWentDown(engine::Key::MouseLeft));
    lift({640, 360});
    EXPECT_TRUE(screen().frontCard()) << "only its close button closes it";
    // Escape counts as the close button here, and is used up by the card so that the game does not
    // pause as well.
    key(Key::Escape);
    EXPECT_FALSE(screen().frontCard());
    EXPECT_FALSE(input().backPressed());
    EXPECT_EQ(clock.timeScale(), 0.5f) << "and goes on as it was";
    EXPECT_TRUE(advert->heard.empty()) << "an interstitial has no answer";
    call("hideNative");
    frames(1);
    EXPECT_FALSE(screen().nativeIconShown());
}

TEST_F(HostScreenTest, DemoNativeDataComesFromItsFileOrIsEmpty) {
    struct Case {
        const char* name;
        const char* contents; // null: no file
        const char* answer;
        const char* logged;
    };
    // One line of "key,value" entries parted by ";". A value may be empty and a newline at the end
    // is dropped, but a missing comma, a repeated or absent key or a second line spoils the whole
    // text. The game then still gets its answer, an empty one. Entries count from 1, so "logo"
    // after "clickBnText,Play" is entry 2.
    const Case cases[] = {
        {"good", "clickBnText,Play;logo,;img,https://a.example/p.png.short.webp;\n",
         "data:clickBnText,Play;logo,;img,https://a.example/p.png.short.webp;", nullptr},
        {"icon instead of img", "clickBnText,开始;logo,https://a.example/l.png;img,;icon,https://a.example/i.png",
         "data:clickBnText,开始;logo,https://a.example/l.png;img,;icon,https://a.example/i.png", nullptr},
        {"no comma", "clickBnText,Play;logo;img,x", "data:", "entry 2 (\"logo\"): no \",\""},
        {"twice", "clickBnText,Play;logo,;img,x;logo,y", "data:", "key \"logo\" given twice"},
        {"missing key", "clickBnText,Play;img,x", "data:", "no key \"logo\""},
        {"two lines", "clickBnText,Play;\nlogo,;img,x\n", "data:", "more than one line"},
        {"no file", nullptr, "data:", "native.txt: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        demo();
        // The folder outlives each case, so the last case's file must go or "no file" would find
        // it. Removing a file that is not there is no error.
        std::filesystem::remove(folder / "native.txt");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the game asks for it.
        if (c.contents) std::ofstream(folder / "native.txt") << c.contents;
        // Drops what starting the game logged, so the counts below cover this request alone.
        log.clear();
        call("showNativeImage_selfId", {std::string("0"), std::string("1;2;3;4"), std::string("5;6;7;8;btn"), 0});
        frames(1);
        EXPECT_THAT(advert->heard, ElementsAre(c.answer));
        if (c.logged) {
            EXPECT_EQ(log.count(engine::log::Level::Error), 1);
            EXPECT_EQ(log.count(c.logged), 1);
            EXPECT_EQ(log.count("native.txt"), 1) << "the line names the file";
        } else {
            EXPECT_EQ(log.count(engine::log::Level::Error), 0);
        }
        host.reset();
    }
}

TEST_F(HostScreenTest, PagesOpenInTheBrowserAndOtherAddressesAreRefused) {
    // A stand-in for the desktop's opener records what it was asked to open.
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const auto opened = folder / "opened.txt";
    // Writes each argument followed by "|", so an address split in two or an extra argument would
    // show up in the file.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << opened.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    app::ScreenHostOptions pages;
    pages.privacyUrl = "file:///etc/passwd";
    pages.moreUrl = "https://studio.example/more games"; // a space: not one address
    pages.rateUrl = "https://studio.example/sniper/rate?from=desktop";
    start(pages);
    call("yszc");
    call("more");
    call("haoping");
    // The opener is a separate process; it has to finish before its file is read and before PATH
    // is put back.
    EXPECT_EQ(host->runtime().system<engine::platform::Browser>()->waitAll(), 0);
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(opened);
    const std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "https://studio.example/sniper/rate?from=desktop|") << "one argument, and only the http address";
    EXPECT_EQ(log.count("browser: refused to open \"file:///etc/passwd\""), 1);
    // Two refusals for two bad addresses: the file one matched above and the one with a space.
    EXPECT_EQ(log.count("browser: refused to open"), 2);
}

} // namespace host_screen_test
