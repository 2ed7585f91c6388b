/*
 * Tests the native advert panel from its text formats up to its behaviour in a running scene. The
 * first two tests call the area formatter and the data parser directly. The others build a panel
 * with NativeAdRig, register the host's reply, run frames so that the panel asks and receives it,
 * and then look at the widgets, the host calls, the log and the paths the loopback server saw. The
 * reply has to be registered before the frames in which the panel asks, and pictures arrive later
 * still, so those tests wait with until or settle.
 */
#include "engine/scene/SceneObject.h"
#include "game/ads/AreaText.h"
#include "game/ads/NativeAdData.h"
#include "game/ads/Native_Selfad.h"
#include "tests/game/ads/NativeAdRig.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using adtest::NativeAdRig;
using adtest::PanelParts;
using engine::platform::HostMessage;
using game::ads::NativeAdData;

// Both at and std::get throw, so a missing argument or one of another type fails the test instead
// of comparing junk.
std::string textArg(const engine::platform::HostCall& call, std::size_t i) {
    return std::get<std::string>(call.args.at(i));
}

// The loop runs on past the first match, so the latest call wins; the result is null when the
// method was never called. Read it before running more frames, which may add calls.
const engine::platform::HostCall* lastCall(engine::platform::DesktopHost& host, std::string_view method) {
    const engine::platform::HostCall* found = nullptr;
    for (const auto& call : host.calls())
        if (call.method == method) found = &call;
    return found;
}

// The vertical position is measured down from the top: 1920 - 1500 = 420. Sizes scale per axis:
// 200 * 1080 / 540 = 400 and 100 * 1920 / 960 = 200. In the third case 100 * 1000 / 3 is cut to
// seven significant digits, 33333.33.
TEST(NativeAreaText, placesTheTopLeftCornerFromTheTopAndScalesTheSizeByScreenOverCanvas) {
    struct Case {
        const char* what;
        engine::Vec2 topLeft, size, screen;
        float sw, sh;
        const char* expected;
    };
    const Case cases[] = {
        {"corner at (100, 1500) on 1080 x 1920",
         {100, 1500},
         {1080, 1920},
         {1080, 1920},
         1080,
         1920,
         "100;420;1080;1920"},
        {"sw 540: 200 units are 400 pixels", {0, 1920}, {200, 100}, {1080, 1920}, 540, 960, "0;0;400;200"},
        {"fractions keep 7 digits", {10.25f, 100}, {100, 100}, {1000, 1000}, 3, 3, "10.25;900;33333.33;33333.33"},
        {"big numbers in exponent form", {0, 0}, {1000, 1}, {1e5f, 1}, 1, 1, "0;1;1e+08;1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the second corner is the expected one. The others are one unit off in x, y or both,
        // so reading the wrong corner changes the text.
        const std::array<engine::Vec2, 4> corners{engine::Vec2{c.topLeft.x, c.topLeft.y - 1}, c.topLeft,
                                                  engine::Vec2{c.topLeft.x + 1, c.topLeft.y},
                                                  engine::Vec2{c.topLeft.x + 1, c.topLeft.y - 1}};
        EXPECT_EQ(game::ads::areaText(corners, c.size, c.screen, c.sw, c.sh), c.expected);
    }
    EXPECT_EQ(game::ads::generalNumber(1.0 / 3.0), "0.3333333");
    EXPECT_EQ(game::ads::generalNumber(0.5), "0.5");
    EXPECT_EQ(game::ads::generalNumber(1234567.0), "1234567");
    // Eight digits do not fit in seven, so the number is rounded and switches to exponent form,
    // while the seven-digit one above stays plain.
    EXPECT_EQ(game::ads::generalNumber(12345678.0), "1.234568e+07");
}

TEST(NativeAdDataParse, readsTheValueBetweenTheFirstTwoCommasAndTheFullSizeAddress) {
    struct Values {
        const char* clickBnText;
        const char* logo;
        const char* img;
        const char* icon;
    };
    struct Case {
        const char* what;
        std::string data;
        Values expected;
        // Counts keys without a comma and repeated keys. Unknown, missing and empty keys are
        // normal input and add nothing.
        int problems;
    };
    const Case cases[] = {
        {"caption, a short webp img, empty logo and icon, a final ';'",
         "clickBnText,立即下载;img,http://a.test/p/x.short.webp;logo,;icon,;",
         {"立即下载", "", "http://a.test/p/x", ""},
         0},
        {"img empty, icon and logo set",
         "clickBnText,Go;img,;icon,http://a/i.png;logo,http://a/l.png",
         {"Go", "http://a/l.png", "", "http://a/i.png"},
         0},
        {"everything after a second comma is ignored",
         "clickBnText,Get it,now;img,http://a/b.png,extra,more",
         {"Get it", "", "http://a/b.png", ""},
         0},
        {"the suffix goes everywhere only when the value ends with it",
         "img,http://a/x.short.webp/y.short.webp;logo,http://a/x.short.webp.png",
         {"", "http://a/x.short.webp.png", "http://a/x/y", ""},
         0},
        {"missing keys read empty, unknown ones are ignored", "title,Hi;desc,More", {"", "", "", ""}, 0},
        {"empty keys are skipped", ";;,value;;clickBnText,A;", {"A", "", "", ""}, 0},
        {"a key without a comma is skipped", "clickBnText;img,http://a/b.png", {"", "", "http://a/b.png", ""}, 1},
        {"a repeated key: the first counts",
         "img,http://a/1.png;img,http://a/2.png",
         {"", "", "http://a/1.png", ""},
         1},
        {"the empty string", "", {"", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NativeAdData got = NativeAdData::parse(c.data);
        EXPECT_EQ(got.clickBnText, c.expected.clickBnText);
        EXPECT_EQ(got.logo, c.expected.logo);
        EXPECT_EQ(got.img, c.expected.img);
        EXPECT_EQ(got.icon, c.expected.icon);
        EXPECT_EQ(static_cast<int>(got.problems.size()), c.problems);
    }
    // Problems are counted past the few kept, and a megabyte key is shown cut short.
    std::string many;
    for (int i = 0; i < 50; ++i) many += "nocomma;";
    const NativeAdData lots = NativeAdData::parse(many + std::string(1 << 20, 'k'));
    EXPECT_EQ(static_cast<int>(lots.problems.size()), NativeAdData::kMaxProblems);
    // Fifty short entries and the final megabyte key all lack a comma, which makes 51 problems;
    // those beyond the kept ones are only counted.
    EXPECT_EQ(lots.moreProblems, 51 - NativeAdData::kMaxProblems);
    for (const std::string& p : lots.problems) EXPECT_LT(p.size(), 200u);
}

// GoogleTest builds a new fixture for each test, so server routes, log and host calls start fresh.
// SetUp leaves one panel enabled that has not yet had its answer.
class NativeSelfadTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start({game::ads::gnhw::CN}, [&](engine::Scene& s) {
            parts = rig.addPanel(s, "NativeAd", {50, 750}, {200, 100});
        });
    }

    // The answer to the panel's next request.
    void answerWith(const std::string& data) {
        rig.host->replyTo("showNativeImage_selfId", HostMessage{"ADManager", "onRetrurnBtnStr", data});
    }
    // Looks at the area and not at the panel's own object: the component sits on the holder above
    // it, so hiding the area does not disable the component.
    bool panelShown() const { return parts.bg->object().activeSelf(); }

    NativeAdRig rig;
    PanelParts parts;
};

TEST_F(NativeSelfadTest, asksWithItsAreaAndButtonAndShowsTheAnswer) {
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(parts.panel->sw, 540.0f);
    EXPECT_EQ(parts.panel->sh, 960.0f);
    EXPECT_TRUE(rig.h.log().contains("Native_Selfad=OnEnable"));
    answerWith("clickBnText,立即下载;img," + rig.server.url("/pattern.short.webp") + ";logo,;icon,;");
    // The parser shortens "/pattern.short.webp" to "/pattern", a path the rig does not serve by
    // itself. It has to be added before the frames below start the download.
    rig.server.set("/pattern", test::LoopbackServer::ok(adtest::fixtureBytes("render/pattern.webp"), "image/webp"));
    rig.h.frames(3);
    const auto* call = lastCall(*rig.host, "showNativeImage_selfId");
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->args.size(), 4u);
    EXPECT_EQ(textArg(*call, 0), "0");
    // Top-left corner at (100, 1500) pixels on a 1920-pixel screen; 200 x 100 units are 400 x 200.
    EXPECT_EQ(textArg(*call, 1), "100;420;400;200");
    EXPECT_EQ(parts.panel->adstr, "100;420;400;200");
    // The button: its right and bottom edges 4 units inside the area's (top at 674 units, 1348 px).
    EXPECT_EQ(textArg(*call, 2), "372;572;120;40;native-button");
    EXPECT_EQ(std::get<int>(call->args.at(3)), 0);
    ASSERT_TRUE(rig.until([&] { return parts.bg->sprite != nullptr; }));
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(parts.caption->text, "立即下载");
    EXPECT_FALSE(parts.logo->sprite);
    EXPECT_EQ(parts.bg->sprite->texture->width(), parts.bg->sprite->width);
    const auto asked = rig.server.requests();
    // A single request also shows that the address with the suffix was never tried and that the
    // empty logo and icon fetched nothing.
    EXPECT_EQ(asked, std::vector<std::string>{"/pattern"});
    // The button's background came from the packaged assets folder.
    ASSERT_TRUE(parts.button->sprite);
    EXPECT_GT(parts.button->sprite->width, 0.0f);
}

// With img empty the icon's picture goes into the area's background, the same widget that img
// would fill.
TEST_F(NativeSelfadTest, loadsTheIconWhenThereIsNoImgAndShowsACaptionWithoutPictures) {
    answerWith("clickBnText,Go;img,;icon," + rig.server.url("/pattern.png") + ";logo," +
               rig.server.url("/pattern.jpg"));
    ASSERT_TRUE(rig.until([&] { return parts.bg->sprite && parts.logo->sprite; }));
    EXPECT_EQ(parts.caption->text, "Go");
    // Cleared so that a picture found here later could only come from the second answer.
    parts.bg->sprite.reset();
    parts.logo->sprite.reset();
    // Everything empty: shown with its caption, nothing fetched.
    const std::size_t before = rig.server.requests().size();
    answerWith("clickBnText,Later;img,;icon,;logo,");
    parts.panel->flushAd();
    // Nothing happening cannot be waited for with until, so a fixed time passes before checking
    // that no request was made.
    rig.settle(100);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(parts.caption->text, "Later");
    EXPECT_FALSE(parts.bg->sprite);
    EXPECT_FALSE(parts.logo->sprite);
    EXPECT_EQ(rig.server.requests().size(), before);
}

TEST_F(NativeSelfadTest, anEmptyAnswerLeavesThePanelHiddenAndAClickHidesItAgain) {
    answerWith("");
    rig.settle(60);
    // The panel asked once and did not ask again after the empty answer.
    EXPECT_EQ(rig.host->callCount("showNativeImage_selfId"), 1);
    EXPECT_FALSE(panelShown());
    answerWith("clickBnText,A;img,;logo,");
    parts.panel->iv();
    rig.h.frames(2);
    EXPECT_TRUE(panelShown());
    parts.panel->onAdClick();
    // Checked without running a frame: the click hides the area at once, and the host is told of
    // it exactly once.
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(rig.host->callCount("nativeImageBtnClicked_self"), 1);
}

TEST_F(NativeSelfadTest, aFailedOrRefusedPictureKeepsThePreviousOneWithOneLogLine) {
    answerWith("clickBnText,A;img," + rig.server.url("/pattern.png") + ";logo,");
    ASSERT_TRUE(rig.until([&] { return parts.bg->sprite != nullptr; }));
    // A second owner of the same sprite, so the comparisons below test identity: the panel must
    // keep this very object, not load an equal one.
    const auto good = parts.bg->sprite;
    test::LoopbackServer::Answer slow =
        test::LoopbackServer::ok(adtest::fixtureBytes("render/pattern.png"), "image/png");
    // Longer than the rig's limit of 1 s for a whole download, so the transfer is given up before
    // the answer comes.
    slow.delay = std::chrono::milliseconds(2500);
    rig.server.set("/slow.png", slow);
    // 100 * 1024 = 102400 bytes, above the rig's limit of 64 * 1024 = 65536.
    rig.server.set("/big.png", test::LoopbackServer::ok(std::string(100 * 1024, 'x'), "image/png"));
    rig.server.set("/page", test::LoopbackServer::ok("<html></html>", "text/html"));
    rig.server.set("/hop", test::LoopbackServer::redirect(302, "file:///etc/hostname"));
    const std::string port = std::to_string(rig.server.port());
    // The first five go to the server and fail there or on the way back. The other six must be
    // refused before any request, which the path check at the end confirms.
    const std::string addresses[] = {
        rig.server.url("/missing.png"),
        rig.server.url("/slow.png"),
        rig.server.url("/big.png"),
        rig.server.url("/page"),
        rig.server.url("/hop"),
        "file:///etc/hostname",
        "ftp://127.0.0.1:" + port + "/pattern.png",
        "data:image/png",
        "/etc/hostname",
        "pattern.png",
        "http://127.0.0.1:" + port + "/pattern.png\x01",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // Cleared for each address, so the counts below belong to this one alone.
        rig.h.log().clear();
        parts.panel->receive("clickBnText,A;img," + address + ";logo,");
        // The slow address fails only when the 1000 ms limit runs out, so it gets 1300 ms; 60 ms
        // is enough for the rest.
        rig.settle(address.find("slow") != std::string::npos ? 1300 : 60);
        EXPECT_EQ(parts.bg->sprite, good);
        EXPECT_EQ(rig.h.log().count("the picture stays as it was"), 1);
        // One warning in total, so a failure is not reported a second time in other words.
        EXPECT_EQ(rig.h.log().count(engine::log::Level::Warning), 1);
    }
    // Only the http addresses reached the server; the hop to a file was not followed.
    for (const std::string& asked : rig.server.requests())
        EXPECT_TRUE(asked == "/pattern.png" || asked == "/missing.png" || asked == "/slow.png" || asked == "/big.png" ||
                    asked == "/page" || asked == "/hop")
            << asked;
}

// Follows the single answer slot through two panels: whichever asked last is filled and shown, and
// the other is hidden but keeps its old caption.
TEST_F(NativeSelfadTest, theLastPanelToAskGetsTheAnswerAndHidesTheOthers) {
    answerWith("clickBnText,first;img,;logo,");
    rig.h.frames(3);
    ASSERT_TRUE(panelShown());
    // A second panel is enabled and asks; its answer hides the first panel's area.
    PanelParts second = rig.addPanel(rig.h.scene(), "NativeAd2", {50, 300}, {200, 100});
    EXPECT_FALSE(second.bg->object().activeSelf());
    answerWith("clickBnText,second;img,;logo,");
    rig.h.frames(3);
    EXPECT_TRUE(second.bg->object().activeSelf());
    EXPECT_EQ(second.caption->text, "second");
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(parts.caption->text, "first");
    // One receiver slot: the first panel's own refresh now answers... the panel that asked.
    answerWith("clickBnText,again;img,;logo,");
    parts.panel->iv();
    rig.h.frames(2);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(second.bg->object().activeSelf());
    // A destroyed panel stays in allAd and is skipped.
    rig.h.scene().destroy(second.panel->object());
    rig.h.frames(1);
    answerWith("clickBnText,last;img,;logo,");
    parts.panel->iv();
    rig.h.frames(2);
    EXPECT_EQ(parts.caption->text, "last");
}

// Builds its own rig because the fixture's uses type 1. The asking test sees the request within
// three frames, so three frames without one are enough here.
TEST(NativeSelfadAdTypeZero, getsNoDataAndStaysHidden) {
    NativeAdRig rig(0);
    PanelParts parts;
    rig.start({game::ads::gnhw::CN}, [&](engine::Scene& s) {
        parts = rig.addPanel(s, "NativeAd", {50, 750}, {200, 100});
    });
    rig.h.frames(3);
    EXPECT_EQ(rig.host->callCount("showNativeImage_selfId"), 0);
    EXPECT_FALSE(parts.bg->object().activeSelf());
    EXPECT_TRUE(rig.h.log().contains("==ggtype == 0=="));
}

// The name steps out of the folder where the rig wrote its button picture.
TEST(NativeSelfadButton, aButtonPictureThatCannotBeReadKeepsTheOldOne) {
    NativeAdRig rig(1);
    PanelParts parts;
    auto old = std::make_shared<engine::Sprite>();
    rig.start({game::ads::gnhw::CN}, [&](engine::Scene& s) {
        parts = rig.addPanel(s, "NativeAd", {50, 750}, {200, 100}, "../native-button");
        // An empty sprite is enough, because the check compares the pointer and not the picture.
        parts.button->sprite = old;
    });
    rig.h.frames(4);
    EXPECT_EQ(parts.button->sprite, old);
    // One line after four frames: the failed read is not repeated and logged on every frame.
    EXPECT_EQ(rig.h.log().count("the button keeps its picture"), 1);
}

} // namespace
