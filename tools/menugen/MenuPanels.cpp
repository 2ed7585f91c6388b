/*
 * Builds two trees of UI nodes for the menu: a canvas with four full-size state panels and a
 * points box, and a second canvas for the ad helper and its notice. Small helpers make the click
 * bindings, captioned buttons and headings, and each panel function fills a parent with them and
 * moves the finished children in. Nodes point at one another only by id text, so a click or an
 * `objectRef` may name a node that is built later or in another file. The main panel starts active
 * and the other three start hidden. Later steps also find some nodes by id or name, so those
 * strings are part of the contract.
 */
#include "tools/menugen/MenuPanels.h"

#include "tools/menugen/WordButtons.h"

#include <string>

namespace menugen {

using missiongen::binding;
using missiongen::colour;
using missiongen::imageNode;
using missiongen::labelNode;
using missiongen::objectRef;
using missiongen::uiNode;
using missiongen::UiPlace;
using missiongen::vec;

namespace {

// Text alignments as the engine numbers them.
constexpr int kMiddleLeft = 3, kMiddleCenter = 4;

// These `Json` and string constants are filled in at program start, not at compile time. The
// builders below read them, so they must not be called from a static initialiser in another file.
const Json kWhite = colour(1, 1, 1);
const Json kGold = colour(1, 0.85f, 0.3f);
const Json kButtonTint = colour(0.17f, 0.21f, 0.15f, 0.94f);
const Json kGlassTint = colour(1, 1, 1, 1);
const std::string kButton = "generated/textures/menu_button";
const std::string kPanel = "generated/textures/menu_panel";
const std::string kLevelLocked = "generated/textures/level_locked";
const std::string kLevelOpen = "generated/textures/level_open";
const std::string kArrowLeft = "generated/textures/arrow_left";
const std::string kArrowRight = "generated/textures/arrow_right";

// `onClick` takes a list, so even a single binding is wrapped in an array. This overload leaves
// the binding without an argument.
Json call(const std::string& target, const std::string& operation) { return Json::array({binding(target, operation)}); }

/// A click on the component of class `component` on `target` (several classes have clickMore).
Json own(const std::string& target, const std::string& component, const std::string& operation) {
    // The component is named because the target id alone does not say which class should answer:
    // two buttons here bind `clickMore`, one to MoreScript and one to YszcScripte.
    Json b = binding(target, operation);
    b["component"] = component;
    return Json::array({b});
}

// The template keeps the argument's own type in the JSON: `changePanel` gets the number 0, 1 or 2,
// while `buttonRLClick` gets a true boolean and not 0 or 1.
template <class T>
Json call(const std::string& target, const std::string& operation, T argument) {
    Json b = binding(target, operation);
    b["argument"] = argument;
    return Json::array({b});
}

/// A wide button with the menu's bar picture and a caption.
Node menuButton(std::string name, const UiPlace& place, const std::string& caption, Json onClick, int fontSize = 30) {
    Node button = imageNode(std::move(name), place, kButtonTint, kButton);
    button.add("Button", {{"onClick", std::move(onClick)}, {"pressedColor", colour(0.7f, 0.7f, 0.6f)}});
    button.child(labelNode("Text", UiPlace::stretch(), caption, fontSize, kMiddleCenter, kWhite));
    return button;
}

// `right` picks the picture only. What a press does comes from `onClick`, so the caller has to
// pass two that agree.
Node arrowButton(std::string name, const UiPlace& place, bool right, Json onClick) {
    Node button = imageNode(std::move(name), place, kGlassTint, right ? kArrowRight : kArrowLeft);
    button.add("Button", {{"onClick", std::move(onClick)}, {"pressedColor", colour(0.7f, 0.7f, 0.6f)}});
    return button;
}

/// `panel` tells the two back buttons' faces apart.
Node backButton(const std::string& panel) {
    // The argument 0 is the main panel's place in the list that `menuObject()` gives to
    // MenuScript. The face names become "levelBackFace" and "storeBackFace".
    return wordButton("BackButton", UiPlace::pinned(0, 0, 40, 36, 220, 68), artgen::kBackButton, panel + "BackFace",
                      call(kMenu, "changePanel", 0));
}

// `x` moves the heading sideways; the level panel passes 180, the same offset as its grid, to keep
// the two in line. `addMenuLanguage` looks for a direct child named "Header" and quietly adds
// nothing if there is none, so keep the name and the nesting.
Node header(const std::string& text, float x = 0) {
    return labelNode("Header", UiPlace::pinned(0.5f, 1, x, -36, 520, 70), text, 44, kMiddleCenter, kGold);
}

/// Stretched over the whole canvas and hidden: the menu shows the panel of its state.
Node statePanel(std::string name, const std::string& id) {
    Node panel = uiNode(std::move(name), UiPlace::stretch());
    panel.id(id).inactive();
    return panel;
}

// The box hangs on the canvas and not on a state panel, so hiding a panel does not hide it. Its
// starting text is a key of the table behind `menuEnglish`, which compares whole strings: change
// one character and the lookup returns null.
Node pointsBox() {
    Node box = imageNode("PointsBox", UiPlace::pinned(1, 1, -24, -20, 280, 60), kGlassTint, kPanel);
    box.child(labelNode("Text_points", UiPlace::stretch(), "0 积分", 30, kMiddleCenter, kGold).id(kPoints));
    return box;
}

Node mainPanel() {
    // Shown from the start, so the first frame drawn is the main menu and not an empty stage.
    Node panel = uiNode("MainPanel", UiPlace::stretch());
    panel.id(kMainPanel);
    // The title is a picture with its words, as are the four buttons below it.
    const float bannerScale = 0.8f;
    // Width and height take the same factor, which keeps the picture's proportions.
    panel.child(imageNode("Title",
                          UiPlace::pinned(0, 1, 52, -22, artgen::kTitleBanner.width * bannerScale,
                                          artgen::kTitleBanner.height * bannerScale),
                          kGlassTint, generatedPicture(artgen::kTitleBanner.name)));
    panel.child(labelNode("Subtitle", UiPlace::pinned(0, 1, 84, -146, 640, 40), "36 个任务 · 五支狙击步枪", 26,
                          kMiddleLeft, colour(0.85f, 0.85f, 0.8f)));
    // The four buttons share a left edge and step down by 90, from 110 to -160. At 74 high that
    // leaves a gap of 16 between neighbours.
    const float x = 80, w = 360, h = 74;
    panel.child(wordButton("LevelsButton", UiPlace::pinned(0, 0.5f, x, 110, w, h), artgen::kPlayButton, "playFace",
                           call(kMenu, "changePanel", 1)));
    panel.child(wordButton("StoreButton", UiPlace::pinned(0, 0.5f, x, 20, w, h), artgen::kStoreButton, "storeFace",
                           call(kMenu, "changePanel", 2)));
    panel.child(wordButton("MoreGamesButton", UiPlace::pinned(0, 0.5f, x, -70, w, h), artgen::kMoreGamesButton,
                           "moreGamesFace", call(kMenu, "moreGame")));
    panel.child(wordButton("QuitButton", UiPlace::pinned(0, 0.5f, x, -160, w, h), artgen::kQuitButton, "quitFace",
                           call(kMenu, "quitButton")));
    // The publisher's buttons, small, along the bottom: its recommended games (only in the
    // domestic market, with adverts, outside the app store's own build) and the privacy policy
    // (domestic market).
    const float small = 200;
    // The click targets the button's own id, so MoreScript has to sit on this same node, where the
    // next statement adds it.
    Node recommend = menuButton("MoreButton", UiPlace::pinned(0, 0, x, 30, small, 56), "精品推荐",
                                own("moreButton", "MoreScript", "clickMore"), 24);
    recommend.id("moreButton").add("MoreScript").add("ADGGType");
    panel.child(std::move(recommend));
    // Starts at 80 + 200 + 20 = 300, leaving 20 between the two small buttons. `addMenuLanguage`
    // finds this one by the id "privacyButton" to limit it to the domestic market.
    Node privacy = menuButton("PrivacyButton", UiPlace::pinned(0, 0, x + small + 20, 30, small, 56), "隐私政策",
                              own("privacyButton", "YszcScripte", "clickMore"), 24);
    privacy.id("privacyButton").add("YszcScripte");
    panel.child(std::move(privacy));
    return panel;
}

/// One page of nine level buttons, three by three; the level selection fills in captions,
/// pictures and clicks when the menu starts.
Node levelPage() {
    Node page = uiNode("Panel", UiPlace::stretch());
    page.inactive();
    for (int j = 0; j < 9; ++j) {
        // Column is `j % 3` and row is `j / 3`, counted from the upper left. Button 0 lands at
        // (-176, 136), button 5 at (176, 0) and button 8 at (176, -136). Steps of 176 and 136
        // around a 160 by 120 button leave 16 between neighbours both ways.
        const float x = (static_cast<float>(j % 3) - 1) * 176, y = (1 - static_cast<float>(j / 3)) * 136;
        // Names run from Level1 to Level9 on each page, so a name alone does not identify a level.
        // Every button starts with the locked picture.
        Node button = imageNode("Level" + std::to_string(j + 1), UiPlace::pinned(0.5f, 0.5f, x, y, 160, 120),
                                kGlassTint, kLevelLocked);
        button.add("Button", {{"pressedColor", colour(0.75f, 0.75f, 0.7f)}});
        button.child(labelNode("Text", UiPlace::stretch(), "", 30, kMiddleCenter, kWhite));
        page.child(std::move(button));
    }
    return page;
}

Node levelPanel() {
    Node panel = statePanel("LevelPanel", kLevelPanel);
    panel.child(header("选择关卡", 180));
    Node grid = uiNode("Levels", UiPlace::pinned(0.5f, 0.5f, 180, -6, 540, 420));
    grid.id(kLevelPages);
    // Four pages of nine make the 36 missions promised in the subtitle, and the "1 / 4" below is
    // written by hand to match. The pages go in before the two caption markers, so they are
    // children 0 to 3 of the grid.
    for (int p = 0; p < 4; ++p) grid.child(levelPage());
    // Where an open and a locked button's caption sit: centred, and above the padlock.
    grid.child(uiNode("TextOpen", {0, 0.1f, 1, 0.9f, 0, 0, 0, 0, 0.5f, 0.5f}).id(kTextOpen).inactive());
    // The lower edge sits at 0.42 of the height: on a button 120 high, about 50 units stay free
    // below the caption.
    grid.child(uiNode("TextHold", {0, 0.42f, 1, 1, 0, 0, 0, 0, 0.5f, 0.5f}).id(kTextHold).inactive());
    panel.child(std::move(grid));
    // Both arrows sit 345 from the grid's centre at 180, giving -165 and 525. With half widths of
    // 270 for the grid and 44 for an arrow, 31 units stay clear on each side.
    panel.child(arrowButton("PreviousPage", UiPlace::pinned(0.5f, 0.5f, -165, -6, 88, 88), false,
                            call(kLevelPanel, "previousPage")));
    panel.child(
        arrowButton("NextPage", UiPlace::pinned(0.5f, 0.5f, 525, -6, 88, 88), true, call(kLevelPanel, "nextPage")));
    panel.child(
        labelNode("PageText", UiPlace::pinned(0.5f, 0.5f, 180, -250, 240, 44), "1 / 4", 28, kMiddleCenter, kWhite)
            .id("pageText"));
    // The arrows' clicks target this panel's id, so the component goes on the panel itself and not
    // on the grid it pages through.
    panel.add("LevelPages", {{"levelPanel", objectRef(kLevelPages)}, {"pageLabel", objectRef("pageText")}});
    panel.child(backButton("level"));
    return panel;
}

Node storePanel() {
    Node panel = statePanel("StorePanel", kStorePanel);
    panel.child(header("武器商店"));
    Node info = imageNode("RifleInfo", UiPlace::pinned(1, 0.5f, -40, 60, 420, 300), kGlassTint, kPanel);
    info.child(
        labelNode("Name", {0, 1, 1, 1, 0, -50, -40, 70, 0.5f, 0.5f}, "", 38, kMiddleCenter, kGold).id(kRifleName));
    // Zoom, clip, reload is also the order in which `menuObject()` hands these ids to the three
    // feature fields of StoreScript. The lines sit at -120, -176 and -232, 6 apart at 50 high.
    const char* lines[] = {kRifleZoom, kRifleClip, kRifleReload};
    for (int i = 0; i < 3; ++i)
        info.child(labelNode(std::string("Feature") + std::to_string(i + 1),
                             {0, 1, 1, 1, 0, -120 - 56 * static_cast<float>(i), -60, 50, 0.5f, 0.5f}, "", 28,
                             kMiddleLeft, kWhite)
                       .id(lines[i]));
    panel.child(std::move(info));
    panel.child(arrowButton("LeftButton", UiPlace::pinned(0.5f, 0.5f, -210, -130, 100, 100), false,
                            call(kMenu, "buttonRLClick", false)));
    panel.child(arrowButton("RightButton", UiPlace::pinned(0.5f, 0.5f, 210, -130, 100, 100), true,
                            call(kMenu, "buttonRLClick", true)));
    // Buy: the button first, the price second (the store writes the price there).
    Node buy = uiNode("BuyPanel", UiPlace::pinned(0.5f, 0, 0, 40, 520, 84));
    // Shares its spot at the bottom with the select button below, which starts hidden, so the two
    // are meant to take turns. Inside, 260 for the button and 240 for the price leave 20 of the
    // 520 between them.
    buy.id(kBuyPanel);
    buy.child(wordButton("BuyButton", UiPlace::pinned(0, 0.5f, 0, 0, 260, 80), artgen::kBuyButton, "buyFace",
                         call(kMenu, "buyButton")));
    Node price = imageNode("Price", UiPlace::pinned(1, 0.5f, 0, 0, 240, 70), kGlassTint, kPanel);
    price.child(labelNode("Text", UiPlace::stretch(), "", 32, kMiddleCenter, kGold));
    buy.child(std::move(price));
    panel.child(std::move(buy));
    Node select = wordButton("SelectButton", UiPlace::pinned(0.5f, 0, 0, 40, 300, 80), artgen::kSelectButton,
                             "selectFace", call(kMenu, "selectButtonClick"));
    select.id(kSelectButton).inactive();
    panel.child(std::move(select));
    panel.child(backButton("store"));
    return panel;
}

Node loadingPanel() {
    Node panel = statePanel("LoadingPanel", kLoadingPanel);
    panel.child(imageNode("Shade", UiPlace::stretch(), colour(0.03f, 0.04f, 0.03f, 0.86f)));
    panel.child(
        labelNode("Title", UiPlace::pinned(0.5f, 0.5f, 0, 210, 900, 110), "狙击任务", 76, kMiddleCenter, kGold));
    // Caption and number are separate labels: the caption is fixed text with an English entry,
    // while `kLoadingText` marks only the number for MenuScript to use.
    panel.child(labelNode("Caption", UiPlace::pinned(0.5f, 0.5f, -45, 60, 120, 80), "关卡", 48, kMiddleCenter, kWhite));
    panel.child(labelNode("Level", UiPlace::pinned(0.5f, 0.5f, 55, 60, 120, 90), "1", 64, kMiddleCenter, kGold)
                    .id(kLoadingText));
    panel.child(labelNode("Loading", UiPlace::pinned(0.5f, 0.5f, 0, -30, 500, 50), "正在载入…", 28, kMiddleCenter,
                          colour(0.8f, 0.8f, 0.75f)));
    // The slider runs from 0 to `kLoadingSeconds`, so its value is in seconds: with 2 seconds in
    // all, a value of 1 is half a bar. It is not interactable, which keeps the player from
    // dragging it. "loadingFill" may be named here before the node exists, since it is only an id.
    Node bar = uiNode("LoadingBar", UiPlace::pinned(0.5f, 0.5f, 0, -100, 720, 34));
    bar.id(kLoadingBar)
        .add("Slider", {{"interactable", false},
                        {"transition", 0},
                        {"fillRect", objectRef("loadingFill")},
                        {"minValue", 0},
                        {"maxValue", kLoadingSeconds},
                        {"value", 0}});
    bar.child(imageNode("Background", UiPlace::stretch(), colour(0.1f, 0.1f, 0.1f, 0.9f)));
    // Inset by 6 in width and height, so a rim of the background stays visible around the full
    // bar.
    Node area = uiNode("Fill Area", {0, 0, 1, 1, 0, 0, -6, -6, 0.5f, 0.5f});
    area.child(imageNode("Fill", UiPlace::stretch(), kGold).id("loadingFill"));
    bar.child(std::move(area));
    panel.child(std::move(bar));
    // A hint while the mission loads, chosen by the level (`LoadingTip`).
    panel.child(labelNode("Tip", UiPlace::pinned(0.5f, 0.5f, 0, -190, 1000, 46), "", 28, kMiddleCenter,
                          colour(0.85f, 0.9f, 0.8f))
                    .add("LoadingTip"));
    return panel;
}

} // namespace

// All offsets and sizes in the panels are in units of the 1280 by 720 reference resolution set
// here. The object's name matters as well: `addMenuLanguage` puts a TranslateObject on the objects
// named "Canvas" and "AdNoticeCanvas".
Node menuCanvas() {
    Node canvas = uiNode("Canvas", UiPlace::stretch());
    canvas.id("canvas").add("Canvas",
                            {{"scaleMode", 1}, {"referenceResolution", vec(1280, 720)}, {"matchWidthOrHeight", 0.5f}});
    canvas.child(mainPanel());
    canvas.child(levelPanel());
    canvas.child(storePanel());
    canvas.child(loadingPanel());
    canvas.child(pointsBox());
    return canvas;
}

Node adNoticeCanvas() {
    Node canvas = uiNode("AdNoticeCanvas", UiPlace::stretch());
    // Over the menu's canvas (0), under the ad manager's start logo.
    canvas.add(
        "Canvas",
        {{"scaleMode", 1}, {"referenceResolution", vec(1280, 720)}, {"matchWidthOrHeight", 0.5f}, {"sortOrder", 10}});
    canvas.add("myadmanager", {{"icontimecd", 30}, {"x", 1100}, {"y", 40}, {"s", 140}, {"tishi", objectRef(kNotice)}});
    // Above the grid and the store's controls, and never in the way of a press while it shows.
    Node box = uiNode("NoticePanel", UiPlace::pinned(0.5f, 0.5f, 0, 245, 520, 70));
    // The Image is added by hand to switch `raycastTarget` off, which the `imageNode` calls
    // elsewhere in this file do not do.
    box.add("Image", {{"color", kGlassTint}, {"sprite", kPanel}, {"raycastTarget", false}});
    box.id(kNotice).inactive();
    // Must stay a direct child named "Text": the language step looks it up that way to have the
    // notice translated each time it shows.
    box.child(labelNode("Text", UiPlace::stretch(), "", 34, kMiddleCenter, kWhite));
    canvas.child(std::move(box));
    return canvas;
}

} // namespace menugen
