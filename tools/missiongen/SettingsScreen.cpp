/*
 * Builds the settings screen as a node tree, and the data that ties it to the SettingsPanel
 * component. The row index links the two: a row's arrows pass it as the argument of lower and
 * raise, its value label carries it in its id, and settingsPanelFields() lists those ids in the
 * same order. settingsScreen() returns a node for the caller to place, while addMissionSettings()
 * patches a scene that is already JSON, finding the canvas by name and inserting the settings and
 * key screens before the fade.
 */
#include "tools/missiongen/SettingsScreen.h"

#include "tools/missiongen/KeyBindingsScreen.h"
#include "tools/missiongen/LanguageContent.h"

#include <array>
#include <string>

namespace missiongen {

namespace {

const Json kTextWhite = colour(1, 1, 1);
const Json kGold = colour(1, 0.85f, 0.3f);
const Json kButtonTint = colour(0.17f, 0.21f, 0.15f, 0.94f);

struct Caption {
    const char* chinese;
    const char* english;
};

// In the order of SettingsPanel's rows.
constexpr std::array<Caption, 9> kRows = {{
    {"视角灵敏度", "Look sensitivity"},
    {"瞄准镜灵敏度", "Scope sensitivity"},
    {"反转垂直视角", "Invert vertical look"},
    {"击杀镜头", "Kill camera"},
    {"主音量", "Master volume"},
    {"游戏声音", "Game sound"},
    {"界面大小", "HUD size"},
    {"生命条颜色", "Health bar colours"},
    {"帧率", "Frame rate"},
}};

/// A label whose English comes with it, unless the mission's own table has it.
Node translated(Node label, const Caption& caption) {
    // The Chinese text is the key of the lookup, so `caption` must hold the very text the label
    // shows.
    if (!englishLabel(caption.chinese)) label.add("ItemTransalte", {{"transstr", caption.english}});
    return label;
}

// A button takes a list of listeners, so even a single call is wrapped in an array.
Json call(const std::string& operation) { return Json::array({binding(kSettingsPanel, operation)}); }

// For lower and raise the argument is the row's index, so one operation serves all the rows.
Json call(const std::string& operation, int argument) {
    Json b = binding(kSettingsPanel, operation);
    b["argument"] = argument;
    return Json::array({b});
}

// The caption gets no English, which suits the "<" and ">" of the rows; wideButton() is the one
// for words.
Node smallButton(std::string name, const UiPlace& place, const std::string& caption, Json onClick) {
    Node button = imageNode(std::move(name), place, kButtonTint);
    button.add("Button", {{"onClick", std::move(onClick)}, {"pressedColor", colour(0.7f, 0.7f, 0.6f)}});
    button.child(labelNode("Text", UiPlace::stretch(), caption, 30, kMiddleCenter, kTextWhite));
    return button;
}

Node wideButton(std::string name, const UiPlace& place, const Caption& caption, Json onClick) {
    Node button = imageNode(std::move(name), place, kButtonTint);
    button.add("Button", {{"onClick", std::move(onClick)}, {"pressedColor", colour(0.7f, 0.7f, 0.6f)}});
    button.child(
        translated(labelNode("Text", UiPlace::stretch(), caption.chinese, 28, kMiddleCenter, kTextWhite), caption));
    return button;
}

// Row 0 sits at 210 and row 8 at 210 - 50 * 8 = -190. At 46 high the last row ends at -213, clear
// of the bottom buttons, whose top edge is at -250; a tenth row would reach down to -263 and
// overlap them.
constexpr float kRowTop = 210, kRowStep = 50;

Node row(int index, const Caption& caption) {
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    Node line = uiNode("Row" + std::to_string(index), UiPlace::pinned(0.5f, 0.5f, 0, y, 720, 46));
    // Anchored to the left edge over the row's full height, the caption runs from 10 to 340 of the
    // row's 720.
    line.child(translated(
        labelNode("Caption", {0, 0, 0, 1, 10, 0, 330, 0, 0, 0.5f}, caption.chinese, 26, kMiddleLeft, kTextWhite),
        caption));
    // Pinned at the right, these three have their right edge at x. Measured from the row's left,
    // the lower button spans 364 to 420, the value 424 to 640 and the raise button 644 to 700.
    line.child(smallButton("Lower", UiPlace::pinned(1, 0.5f, -300, 0, 56, 42), "<", call("lower", index)));
    // Starts empty; the id is how the component's `values` list reaches it.
    line.child(labelNode("Value", UiPlace::pinned(1, 0.5f, -80, 0, 216, 42), "", 26, kMiddleCenter, kGold)
                   .id("settingsValue" + std::to_string(index)));
    line.child(smallButton("Raise", UiPlace::pinned(1, 0.5f, -20, 0, 56, 42), ">", call("raise", index)));
    return line;
}

} // namespace

Node settingsScreen() {
    // The shade takes every press that misses the screen's buttons, so nothing below is pressed.
    Node screen = imageNode("SettingsScreen", UiPlace::stretch(), colour(0, 0, 0, 0.7f));
    screen.id(kSettingsScreen).inactive();
    Node box = imageNode("Box", UiPlace::pinned(0.5f, 0.5f, 0, 0, 780, 660), colour(0.05f, 0.07f, 0.05f, 0.94f));
    box.child(
        translated(labelNode("Header", UiPlace::pinned(0.5f, 0.5f, 0, 280, 500, 60), "设置", 42, kMiddleCenter, kGold),
                   {"设置", "SETTINGS"}));
    // The position in kRows becomes the index sent to lower and raise, so reordering the captions
    // alone would put them on the wrong options.
    for (std::size_t i = 0; i < kRows.size(); ++i) box.child(row(static_cast<int>(i), kRows[i]));
    // The three buttons, 220 wide and centred 250 apart, leave gaps of 30 and run from -360 to 360
    // in a box that spans -390 to 390.
    box.child(wideButton("DefaultsButton", UiPlace::pinned(0.5f, 0.5f, -250, -280, 220, 60), {"恢复默认", "Defaults"},
                         call("restoreDefaults")));
    box.child(
        wideButton("KeysButton", UiPlace::pinned(0.5f, 0.5f, 0, -280, 220, 60), {"按键", "Keys"}, call("openKeys")));
    box.child(
        wideButton("CloseButton", UiPlace::pinned(0.5f, 0.5f, 250, -280, 220, 60), {"完成", "Done"}, call("close")));
    screen.child(std::move(box));
    return screen;
}

Json settingsPanelFields(const std::string& hud, const std::string& under) {
    Json values = Json::array();
    // These ids must stay spelled as row() spells them, and in row order.
    for (std::size_t i = 0; i < kRows.size(); ++i) values.push_back(objectRef("settingsValue" + std::to_string(i)));
    Json fields = {{"screen", objectRef(kSettingsScreen)}, {"values", values}};
    // An empty id leaves the key out instead of writing a reference to no object.
    if (!hud.empty()) fields["hud"] = objectRef(hud);
    if (!under.empty()) fields["under"] = objectRef(under);
    return fields;
}

Json openSettingsBinding() { return Json::array({binding(kSettingsPanel, "open")}); }

namespace {

/// Takes the ItemTransalte off the labels under `node` that the mission's label table knows, whose
/// English the mission's language pass adds itself.
void leaveToTheMissionTable(Json& node) {
    if (!node.is_object()) return;
    if (node.contains("components")) {
        Json& components = node["components"];
        // Searched first and erased afterwards, so it doesn't matter whether the ItemTransalte
        // stands before or after its Label.
        bool known = false;
        for (const Json& c : components)
            if (c.value("type", "") == "Label" && c.contains("fields") && c["fields"].contains("text") &&
                c["fields"]["text"].is_string() && englishLabel(c["fields"]["text"].get<std::string>()))
                known = true;
        if (known)
            for (auto it = components.begin(); it != components.end();)
                it = it->value("type", "") == "ItemTransalte" ? components.erase(it) : it + 1;
    }
    if (node.contains("children"))
        for (Json& child : node["children"]) leaveToTheMissionTable(child);
}

// Looks at direct children only and returns the first match, or null. The pointer leads into the
// parent's array, so use it before that array changes.
Json* findChild(Json& parent, const std::string& name) {
    if (!parent.contains("children")) return nullptr;
    for (Json& child : parent["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

/// As the pause panel's own buttons, with its English.
Node pauseSettingsButton() {
    // Put together here because buttonNode() returns its label already inside the button, where
    // translated() can't reach it.
    Node button =
        imageNode("SettingsButton", UiPlace::pinned(0.5f, 0.5f, 0, -140, 220, 70), colour(0.12f, 0.14f, 0.12f, 0.85f));
    button.add("Button", {{"onClick", openSettingsBinding()}});
    button.child(
        translated(labelNode("Text", UiPlace::stretch(), "设置", 26, kMiddleCenter, kTextWhite), {"设置", "Settings"}));
    return button;
}

} // namespace

void addMissionSettings(Json& scene) {
    for (Json& object : scene["objects"]) {
        // Matched by name, while the bindings reach the canvas by its id, kSettingsPanel; both
        // must belong to the same object. A scene without this name gets no settings screen.
        if (object.value("name", "") != "Canvas") continue;
        object["components"].push_back(
            {{"type", "SettingsPanel"}, {"fields", settingsPanelFields("canvas", "pausePanel")}});
        // The pause panel's three buttons stand in a row; the settings button goes under them.
        if (Json* pause = findChild(object, "PausePanel")) (*pause)["children"].push_back(pauseSettingsButton().json());
        // Over the pause panel and under the fade.
        Json& children = object["children"];
        // Without a FadePanel this stays at the end, and the screens become the last children.
        auto at = children.end();
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it->value("name", "") == "FadePanel") at = it;
        // Inserting can move the array's elements, so `at` is taken anew from the result and now
        // points at the settings screen.
        at = children.insert(at, settingsScreen().json());
        Json keys = keyBindingsScreen().json();
        // The settings screen needs no such pass, as translated() asked the table before adding
        // any English.
        leaveToTheMissionTable(keys);
        // One past the settings screen gives the order settings, keys, fade, so the key screen
        // lies over the screen whose button opens it.
        children.insert(at + 1, std::move(keys));
        object["components"].push_back(
            {{"type", "KeyBindingsPanel"}, {"fields", keyBindingsPanelFields(kSettingsScreen)}});
        return;
    }
}

} // namespace missiongen
