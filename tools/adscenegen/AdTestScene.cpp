/*
 * Puts together the advert test scene as JSON, built as a tree of nodes. Objects point at one
 * another by id strings, not by C++ references: each `objectRef` or `binding` names an id that
 * some node in the scene has to carry, so renaming an id means changing every place that spells
 * it. The menu is generated from the button table and its clicks go to the `demo` object, which
 * also holds references to the menu and the native panel. The canvas and its children are finished
 * first, then turned into JSON and listed beside the objects that missiongen supplies.
 */
#include "tools/adscenegen/AdTestScene.h"

#include "tools/missiongen/AdContent.h"

#include <utility>

namespace adscenegen {

using missiongen::binding;
using missiongen::colour;
using missiongen::Json;
using missiongen::Node;
using missiongen::objectRef;
using missiongen::UiPlace;

namespace {

constexpr int kMiddleCenter = 4;
constexpr int kMiddleLeft = 3;

// One row of the menu. `operation` serves twice, as the name of the button's node and as the
// method its click calls on `demo`, so it has to match that method's spelling exactly.
struct TestButton {
    const char* caption;
    const char* operation;
    const char* argument; // null: none
};

// In the order of the ad manager's requests, three columns of six.
constexpr TestButton kButtons[] = {
    {"插屏 Interstitial", "showInsert", nullptr},
    {"插屏 by id", "showInsertid", "1001"},
    {"插屏 close 50", "showInsertSize", nullptr},
    {"全屏视频 Full video", "showInsertVideo", nullptr},
    {"激励视频 Rewarded", "showVideo", nullptr},
    {"横幅 Banner", "showBanner", nullptr},
    {"隐藏横幅 Hide banner", "hideBanner", nullptr},
    {"原生图标 Native icon", "showNative", nullptr},
    {"隐藏原生 Hide native", "hidNative", nullptr},
    {"自渲染 Native picture", "showNativeImg", nullptr},
    {"原生点击 Native click", "nativeImageBtnClicked", nullptr},
    {"事件 Event", "onEvent", nullptr},
    {"好评 Rate", "haoping", nullptr},
    {"适龄 Age notice", "slts", nullptr},
    {"更多 More games", "more", nullptr},
    {"隐私 Privacy", "yszc", nullptr},
    {"退出 Exit", "exitgame", nullptr},
    {"游戏中心 Game centre", "enterGameCenter", nullptr},
};

Node canvasNode() {
    Node canvas = missiongen::uiNode("Canvas", UiPlace::stretch());
    canvas.id("canvas");
    // Positions and sizes on this canvas are given for a 1280 by 720 reference picture.
    canvas.add("Canvas", {{"renderMode", 0},
                          {"scaleMode", 1},
                          {"referenceResolution", missiongen::vec(1280, 720)},
                          {"matchWidthOrHeight", 0.5f},
                          {"sortOrder", 0}});
    return canvas;
}

Node buttonMenu() {
    // Right of the icon advert the notice canvas asks for (at 20, 100, 100 pixels wide).
    Node menu = missiongen::uiNode("Menu", UiPlace::pinned(0, 0.5f, 140, 0, 708, 560));
    menu.id("menu");
    menu.child(missiongen::imageNode("Backdrop", UiPlace::stretch(), colour(0.05f, 0.07f, 0.06f, 0.6f)));
    // Three columns take 3 * 220 + 4 * 12 = 708, exactly the menu's width; six rows take 6 * 74 +
    // 7 * 12 = 528 of its 560. More buttons or other sizes mean changing the menu's place too.
    constexpr float kWidth = 220, kHeight = 74, kGap = 12;
    int index = 0;
    for (const TestButton& button : kButtons) {
        // The table fills column by column: `showNative` at index 7 gets column 1, row 1, and so
        // the offsets 12 + 232 = 244 and -(12 + 86) = -98. The vertical offset is negative because
        // rows run down from the top.
        const int column = index / 6, row = index % 6;
        ++index;
        const UiPlace place{0,      1,       0, 1, kGap + column * (kWidth + kGap), -(kGap + row * (kHeight + kGap)),
                            kWidth, kHeight, 0, 1};
        Json click = binding("demo", button.operation);
        // The key is added only for a button that has an argument, so the other bindings stay as
        // `binding` made them.
        if (button.argument) click["argument"] = button.argument;
        Node node = missiongen::buttonNode(button.operation, place, button.caption, Json::array({click}));
        menu.child(std::move(node));
    }
    return menu;
}

Node nativePanel() {
    // The panel object stays on while its area `bg` comes and goes, so its routines and its
    // request survive the hiding.
    Node panel = missiongen::uiNode("NativeAd", UiPlace::pinned(1, 0.5f, -20, 0, 380, 300));
    panel.id("nativeAd").inactive();
    // These name nodes that are built further down; that works because a reference is just the id.
    panel.add("Native_Selfad", {{"adtext", objectRef("nativeCaption")},
                                {"logo", objectRef("nativeLogo")},
                                {"bg", objectRef("nativeBg")},
                                {"clickBtn", objectRef("nativeButton")},
                                {"posid", "1"},
                                {"adIndex", 0},
                                {"btnbgname", "native-button"}});
    // Until its picture arrives the area is a plain card, so an answer is visible at once.
    Node bg = missiongen::imageNode("bg", UiPlace::stretch(), colour(0.85f, 0.85f, 0.8f));
    bg.id("nativeBg");
    Node logo = missiongen::imageNode("logo", UiPlace::pinned(0, 1, 12, -12, 64, 64), colour(1, 1, 1));
    logo.id("nativeLogo");
    bg.child(std::move(logo));
    bg.child(missiongen::labelNode("AdMark", UiPlace::pinned(1, 1, -8, -6, 60, 28), "广告", 20, kMiddleCenter,
                                   colour(0.3f, 0.3f, 0.3f)));
    Node button = missiongen::imageNode("clickBtn", UiPlace::pinned(0.5f, 0, 0, 20, 220, 60), colour(1, 1, 1));
    button.id("nativeButton");
    // The advert's own click goes to the panel object, not to `demo` like the menu's buttons.
    button.add("Button", {{"onClick", Json::array({binding("nativeAd", "onAdClick")})}});
    Node caption = missiongen::labelNode("Text", UiPlace::stretch(), "", 26, kMiddleCenter, colour(1, 1, 1));
    caption.id("nativeCaption");
    // Nodes are joined from the inside out: each one is moved into its parent, so its id,
    // components and children have to be set before that.
    button.child(std::move(caption));
    bg.child(std::move(button));
    panel.child(std::move(bg));
    return panel;
}

} // namespace

Json adTestScene() {
    Node demo("Demo");
    demo.id("demo");
    // `nativeImg` is the panel that starts inactive; this reference is how `Demo` can reach it.
    demo.add("Demo", {{"menu", objectRef("menu")}, {"nativeImg", objectRef("nativeAd")}, {"btnName", nullptr}});
    demo.add("ImageDownloadHelper");
    Node canvas = canvasNode();
    canvas.child(missiongen::labelNode("Title", UiPlace::pinned(0.5f, 1, 0, -20, 900, 40), "广告测试 Advert test", 28,
                                       kMiddleLeft, colour(1, 0.85f, 0.3f)));
    canvas.child(buttonMenu());
    canvas.child(nativePanel());
    Json scene{{"format", "sniper-scene"}, {"version", 1}, {"name", "ads"}, {"objects", Json::array()}};
    scene["objects"].push_back(demo.json());
    scene["objects"].push_back(canvas.json());
    // The notice canvas and the ad manager come from the shared missiongen builders, so a change
    // there shows up in this scene as well.
    scene["objects"].push_back(missiongen::adNoticeCanvas().json());
    scene["objects"].push_back(missiongen::adManagerObject().json());
    return scene;
}

} // namespace adscenegen
