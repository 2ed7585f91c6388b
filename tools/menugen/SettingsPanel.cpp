/*
 * Works a settings entry into a menu canvas that is already built, by editing its JSON in place.
 * The main panel's existing buttons are moved and shrunk, a settings button goes into the gap, and
 * the two settings pages are appended to the canvas. Panels and buttons are found by name, so one
 * that is absent is passed over without an error.
 */
#include "tools/menugen/SettingsPanel.h"

#include "tools/menugen/WordButtons.h"
#include "tools/missiongen/KeyBindingsScreen.h"
#include "tools/missiongen/SettingsScreen.h"

#include <array>
#include <string>
#include <utility>

namespace menugen {

using missiongen::Json;
using missiongen::Node;
using missiongen::UiPlace;

namespace {

// The pointer goes into the parent's own child array, so it must not be kept once that array
// grows. Only direct children are searched.
missiongen::Json* findChild(Json& parent, const std::string& name) {
    if (!parent.contains("children")) return nullptr;
    for (Json& child : parent["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

void place(Json& object, float y, float height) {
    for (Json& c : object["components"])
        if (c.value("type", "") == "RectTransform") {
            c["fields"]["anchoredPosition"][1] = y;
            c["fields"]["sizeDelta"][1] = height;
        }
}

/// As the main panel's other buttons: a picture with its words.
Node settingsButton(float y, float height) {
    return wordButton("SettingsButton", UiPlace::pinned(0, 0.5f, 80, y, 360, height), artgen::kSettingsButton,
                      "settingsFace", missiongen::openSettingsBinding());
}

} // namespace

void addMenuSettings(Json& canvas) {
    canvas["components"].push_back({{"type", "SettingsPanel"}, {"fields", missiongen::settingsPanelFields("", "")}});
    // Five buttons in the column where four stood, above the publisher's small buttons.
    constexpr float kHeight = 70, kStep = 84, kTop = 130;
    if (Json* main = findChild(canvas, "MainPanel")) {
        // Slot 2 is left free for the settings button: the four land at 130, 46, -122 and -206,
        // and settings at -38. Steps of 84 leave 14 between buttons 70 high.
        const std::array<std::pair<const char*, int>, 4> column = {
            {{"LevelsButton", 0}, {"StoreButton", 1}, {"MoreGamesButton", 3}, {"QuitButton", 4}}};
        for (const auto& [name, slot] : column)
            if (Json* button = findChild(*main, name)) place(*button, kTop - kStep * static_cast<float>(slot), kHeight);
        Json& children = (*main)["children"];
        // Without a "MoreGamesButton" this stays at the start, and the settings button becomes the
        // panel's first child.
        auto at = children.begin();
        for (auto it = children.begin(); it != children.end(); ++it)
            if (it->value("name", "") == "MoreGamesButton") at = it;
        children.insert(at, settingsButton(kTop - kStep * 2, kHeight).json());
    }
    // Drawn over every panel and the points box.
    canvas["children"].push_back(missiongen::settingsScreen().json());
    canvas["children"].push_back(missiongen::keyBindingsScreen().json());
    canvas["components"].push_back(
        {{"type", "KeyBindingsPanel"}, {"fields", missiongen::keyBindingsPanelFields(missiongen::kSettingsScreen)}});
}

} // namespace menugen
