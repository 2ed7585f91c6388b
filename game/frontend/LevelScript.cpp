/*
 * Builds the level selection once, in the first update, from the stored unlock flags. The flags
 * are read and repaired first, because the page to show and the look and click action of each
 * button depend on them. A click later comes back through openLevelButton, which hands the level
 * to the MenuScript on the same object, or through holdLevelButton, which asks the ad helper for a
 * notice. Flags changed after the first update do not alter the buttons.
 */
#include "game/frontend/LevelScript.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/core/StoredValues.h"
#include "game/frontend/AdHelperCalls.h"
#include "game/frontend/MenuScript.h"

namespace game::frontend {

namespace {

// LevelPages and the menu's scene rules look for the same name with literals of their own, so all
// three must change together.
constexpr const char* kPageName = "Panel";

} // namespace

void LevelScript::describe(engine::TypeBuilder<LevelScript>& type) {
    type.field("textHold", &LevelScript::textHold)
        .field("textOpen", &LevelScript::textOpen)
        .field("levelPanel", &LevelScript::levelPanel)
        .field("openCloseSprite", &LevelScript::openCloseSprite)
        .field("levelList", &LevelScript::levelList)
        .field("levelCount", &LevelScript::levelCount)
        .operation("openLevelButton", &LevelScript::openLevelButton)
        .operation("holdLevelButton", &LevelScript::holdLevelButton);
}

void LevelScript::onFirstUpdate() {
    levelList = core::getBoolArray(settings(), core::kLevelControl, core::kLevelControlDefault, core::kLevelCount);
    // A value that could not be read (the decoder said why) counts as absent: level 1 opens and
    // a sound array is stored in its place. The mission rewrites the same array on a win.
    if (levelList.empty()) levelList.assign(core::kLevelCount, core::kLevelControlDefault);
    // Index 0 can be read because an empty list was filled just above. The array is written back
    // only when level 1 had to be opened.
    if (!levelList[0]) {
        levelList[0] = true;
        core::setBoolArray(settings(), core::kLevelControl, levelList);
    }
    tH = textHold;
    tO = textOpen;
    // Stops at the first locked level, even if later ones are open. When none is locked,
    // levelCount keeps the value it had.
    for (std::size_t i = 0; i < levelList.size(); ++i)
        if (!levelList[i]) {
            levelCount = static_cast<int>(i);
            break;
        }

    // Emptied first so that places without a button read as null and are skipped below.
    buttonObj = {};
    std::vector<engine::SceneObject*> pages;
    if (engine::SceneObject* parent = levelPanel.get())
        for (engine::SceneObject* child : parent->children())
            if (child->name() == kPageName) pages.push_back(child);
    // Bounded by both the constants and the scene: surplus pages or children are ignored, and
    // missing ones leave their handles empty.
    for (int p = 0; p < kPages && p < static_cast<int>(pages.size()); ++p)
        for (int j = 0; j < kButtonsPerPage && j < pages[static_cast<std::size_t>(p)]->childCount(); ++j)
            buttonObj[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)] =
                pages[static_cast<std::size_t>(p)]->child(j);

    for (int p = 0; p < kPages; ++p)
        for (int j = 0; j < kButtonsPerPage; ++j)
            if (engine::SceneObject* button = buttonObj[static_cast<std::size_t>(p)][static_cast<std::size_t>(j)].get())
                setUpButton(*button, p * kButtonsPerPage + j);

    // Whole division gives the page: a first locked index of 13 is on page 13 / 9 = 1, the second.
    // The page is only switched on; no other page is switched off here.
    const int shown = levelCount / kButtonsPerPage;
    if (shown >= 0 && shown < static_cast<int>(pages.size())) pages[static_cast<std::size_t>(shown)]->setActive(true);
}

// Sets up one button for level `index`, counted across pages: page 2, place 4 is 2 * 9 + 4 = 22
// and reads as level 23. An index beyond the stored flags counts as locked. Each missing part is
// skipped, so the rest of the button is still set up.
void LevelScript::setUpButton(engine::SceneObject& button, int index) {
    const bool open =
        index >= 0 && static_cast<std::size_t>(index) < levelList.size() && levelList[static_cast<std::size_t>(index)];
    engine::SceneObject* caption = button.child(0);
    engine::ui::Label* label = caption ? caption->getComponent<engine::ui::Label>() : nullptr;
    if (label) label->text = core::shownText("{}. 关卡", std::to_string(index + 1));

    if (auto* press = button.getComponent<engine::ui::Button>()) {
        // Each button holds its own level index; the handle reads empty once the menu is gone.
        engine::Ref<LevelScript> self(this);
        if (open)
            press->onClick.addListener([self, index] {
                if (LevelScript* levels = self.get()) levels->openLevelButton(index);
            });
        else
            press->onClick.addListener([self] {
                if (LevelScript* levels = self.get()) levels->holdLevelButton();
            });
    }
    auto* place = caption ? caption->getComponent<engine::ui::RectTransform>() : nullptr;
    // The caption takes over the anchors of the model for its state; without a model it keeps its
    // own.
    if (place)
        if (engine::ui::RectTransform* anchors = (open ? tO : tH).get()) {
            place->setAnchorMin(anchors->anchorMin());
            place->setAnchorMax(anchors->anchorMax());
        }
    // Matches the order of openCloseSprite; the size test leaves the picture alone when the list
    // is too short.
    const std::size_t picture = open ? 1 : 0;
    if (auto* image = button.getComponent<engine::ui::Image>(); image && picture < openCloseSprite.size())
        image->sprite = openCloseSprite[picture];
    if (label) label->color = open ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    if (place) {
        // Offsets left from the scene would shift the caption away from its anchors.
        place->setOffsetMin({0, 0});
        place->setOffsetMax({0, 0});
    }
}

// `t` counts from 0, as LoadingLevel does, while the stored level counts from 1: button index 4
// stores 5. The level is stored even when the object has no MenuScript.
void LevelScript::openLevelButton(int t) {
    if (t < 0 || t >= core::kLevelCount) return;
    if (auto* menu = object().getComponent<MenuScript>()) {
        menu->LoadingLevel = t;
        menu->changePanel(MenuScript::kLoadingPanel);
    }
    settings().setInt(core::kLevel, t + 1);
}

void LevelScript::holdLevelButton() { adhelper::levelLocked(); }

} // namespace game::frontend
