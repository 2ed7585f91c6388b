/*
 * Builds the page where the player changes keys, and the fields that let its component reach the
 * page's parts. Each action's position in the game's action list ties everything together: it
 * places the row, is passed along by the row's button, and ends the id of the label showing the
 * key. The page has two layers, the box with its rows and, over it, a shade that starts hidden.
 * Clicks call the component on the canvas object, so that object must carry it.
 */
#include "tools/missiongen/KeyBindingsScreen.h"

#include "game/core/KeyBindings.h"
#include "tools/missiongen/LanguageContent.h"

#include <string>
#include <utility>

namespace missiongen {

namespace {

const Json kKeysWhite = colour(1, 1, 1);
const Json kKeysGold = colour(1, 0.85f, 0.3f);
const Json kKeysButtonTint = colour(0.17f, 0.21f, 0.15f, 0.94f);

/// The object carrying the KeyBindingsPanel component (and the settings screen's): the canvas.
constexpr const char* kPanelObject = "canvas";

// The whole caption must match, spaces included, as in "暂停 / 返回". A caption not listed gives null,
// so a new action needs its English added here.
const char* englishCaption(std::string_view chinese) {
    constexpr std::pair<std::string_view, const char*> kCaptions[] = {
        {"开火", "Fire"},         {"开镜", "Scope"},
        {"装弹", "Reload"},       {"奔跑", "Run"},
        {"屏息", "Hold breath"},  {"放大", "Zoom in"},
        {"缩小", "Zoom out"},     {"跳", "Jump"},
        {"换枪", "Switch rifle"}, {"暂停 / 返回", "Pause / back"},
        {"前进", "Forward"},      {"后退", "Back"},
        {"向左", "Left"},         {"向右", "Right"},
    };
    for (const auto& [zh, en] : kCaptions)
        if (zh == chinese) return en;
    return nullptr;
}

/// A fixed label with its English. The mission's own pass gives the labels its table knows their
/// English a second time; addMissionSettings takes this one off those.
Node translated(Node label, std::string_view, const char* english) {
    // A null English leaves the label as it is, in Chinese only.
    if (english) label.add("ItemTransalte", {{"transstr", english}});
    return label;
}

Json keysCall(const std::string& operation) { return Json::array({binding(kPanelObject, operation)}); }

// The number is stored in the binding itself, so one operation can serve every row.
Json keysCall(const std::string& operation, int argument) {
    Json b = binding(kPanelObject, operation);
    b["argument"] = argument;
    return Json::array({b});
}

Node button(std::string name, const UiPlace& place, Json onClick) {
    Node b = imageNode(std::move(name), place, kKeysButtonTint);
    b.add("Button", {{"onClick", std::move(onClick)}, {"pressedColor", colour(0.7f, 0.7f, 0.6f)}});
    return b;
}

/// Seven rows a column: caption on the left, the key's button on the right.
Node actionRow(std::size_t index, const game::core::ActionInfo& action) {
    // Indexes 0 to 6 fill the left column and 7 to 13 the right. Index 7 is back at the top at y
    // 200, and index 13 is at 200 - 54 * 6 = -124, clear of the notice at -200. An index of 14
    // would land on top of row 7, so more actions need a new layout.
    const float column = index < 7 ? -190.0f : 190.0f;
    const float y = 200 - 54 * static_cast<float>(index % 7);
    Node row = uiNode("Action" + std::to_string(index), UiPlace::pinned(0.5f, 0.5f, column, y, 360, 46));
    const std::string caption(action.caption);
    row.child(
        translated(labelNode("Caption", {0, 0, 0, 1, 6, 0, 170, 0, 0, 0.5f}, caption, 24, kMiddleLeft, kKeysWhite),
                   caption, englishCaption(caption)));
    // The same index goes to "choose" and into the label's id, so the key chosen and the key shown
    // belong to one action.
    Node key = button("Key", UiPlace::pinned(1, 0.5f, -4, 0, 170, 42), keysCall("choose", static_cast<int>(index)));
    key.child(
        labelNode("Text", UiPlace::stretch(), "", 24, kMiddleCenter, kKeysGold).id("keyValue" + std::to_string(index)));
    row.child(std::move(key));
    return row;
}

Node wideButton(std::string name, float x, const char* chinese, const char* english, const std::string& operation) {
    Node b = button(std::move(name), UiPlace::pinned(0.5f, 0.5f, x, -280, 240, 60), keysCall(operation));
    b.child(
        translated(labelNode("Text", UiPlace::stretch(), chinese, 28, kMiddleCenter, kKeysWhite), chinese, english));
    return b;
}

} // namespace

Node keyBindingsScreen() {
    Node screen = imageNode("KeyBindingsScreen", UiPlace::stretch(), colour(0, 0, 0, 0.7f));
    screen.id(kKeyBindingsScreen).inactive();
    Node box = imageNode("Box", UiPlace::pinned(0.5f, 0.5f, 0, 0, 820, 660), colour(0.05f, 0.07f, 0.05f, 0.94f));
    box.child(translated(
        labelNode("Header", UiPlace::pinned(0.5f, 0.5f, 0, 280, 500, 60), "按键设置", 42, kMiddleCenter, kKeysGold),
        "按键设置", "KEYS"));
    const auto& actions = game::core::actions();
    // Rows follow the order of the game's list, which is the order the component's "keys" are
    // given in.
    for (std::size_t i = 0; i < actions.size(); ++i) box.child(actionRow(i, actions[i]));
    box.child(labelNode("Notice", UiPlace::pinned(0.5f, 0.5f, 0, -200, 760, 40), "", 24, kMiddleCenter,
                        colour(1, 0.55f, 0.45f))
                  .id("keyNotice"));
    box.child(wideButton("DefaultKeysButton", -140, "默认按键", "Default keys", "restoreDefaultKeys"));
    box.child(wideButton("DoneButton", 140, "完成", "Done", "closeKeys"));
    // Over the page while a key is awaited: the click that answers lands here, on no button.
    Node waiting = imageNode("Waiting", UiPlace::stretch(), colour(0, 0, 0, 0.55f));
    waiting.id("keyWaiting").inactive();
    waiting.child(translated(labelNode("Text", UiPlace::pinned(0.5f, 0.5f, 0, 0, 800, 60), "按下新的按键（Esc 取消）",
                                       34, kMiddleCenter, kKeysGold),
                             "按下新的按键（Esc 取消）", "Press a new key (Esc cancels)"));
    // The shade must be added after the box, or the rows would be drawn over it and take the
    // click.
    screen.child(std::move(box));
    screen.child(std::move(waiting));
    return screen;
}

// The ids here must match those keyBindingsScreen gives out, and both pages of code must count the
// same actions. An empty `under` leaves that field out altogether.
Json keyBindingsPanelFields(const std::string& under) {
    Json keys = Json::array();
    for (std::size_t i = 0; i < game::core::kActionCount; ++i)
        keys.push_back(objectRef("keyValue" + std::to_string(i)));
    Json fields = {{"screen", objectRef(kKeyBindingsScreen)},
                   {"keys", keys},
                   {"waiting", objectRef("keyWaiting")},
                   {"notice", objectRef("keyNotice")}};
    if (!under.empty()) fields["under"] = objectRef(under);
    return fields;
}

} // namespace missiongen
