/*
 * Checks the scene data that the menu, the store and the level selection rely on, and appends one
 * line of text per problem. checkMenuScene visits each component of the three kinds and passes it
 * to its own check, which reads fields and child objects but changes nothing. The checks do not
 * stop at the first problem, so one run lists as many as it can. Each line starts with the place
 * of the component or object and mostly ends with what the player would lose. The tests mirror how
 * the components use their data, so a change there may need one here.
 */
#include "game/frontend/MenuSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/AdHelperCalls.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"
#include "game/mission/MissionSceneRules.h"

#include <cmath>

namespace game::frontend {

namespace {

using Problems = std::vector<std::string>;

// `need` is the consequence put at the end of the line, not a condition that is tested. A
// template, since the fields refer to labels, transforms, sliders and objects alike.
template <class T>
void required(const std::string& at, const char* field, const engine::Ref<T>& ref, const char* need, Problems& out) {
    if (!ref) out.push_back(engine::cat(at, "field ", field, ": not set; ", need));
}

// A wrong length does not end the check: the entries present are still looked at, so a list of
// three with one unset yields two lines when four are wanted. Entry numbers in the text count from
// 0, as in the code.
void entries(const std::string& at, const char* field, const std::vector<engine::Ref<engine::SceneObject>>& list,
             std::size_t wanted, const char* what, Problems& out) {
    if (list.size() != wanted)
        out.push_back(
            engine::cat(at, "field ", field, ": ", list.size(), " entries, ", wanted, " expected (", what, ")"));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) out.push_back(engine::cat(at, "field ", field, ": entry ", i, " is not set"));
}

// Besides its own fields, the menu needs a store and a level selection on the same object and an
// ad helper somewhere in the scene.
void checkMenu(const MenuScript& menu, Problems& out) {
    const std::string at = mission::componentPlace(menu);
    entries(at, "panel", menu.panel, 4, "main, level selection, store, loading", out);
    required(at, "totalPoints", menu.totalPoints, "the points are not shown", out);
    // Tested only when the label is set, since an unset one has been reported just above. The
    // parent is what gets hidden while loading, so a label at the top of the scene will not do.
    if (const engine::ui::Label* points = menu.totalPoints.get(); points && !points->object().parent())
        out.push_back(at + "field totalPoints: the label has no parent to hide while loading");
    required(at, "soldier", menu.soldier, "no soldier glides between the spots", out);
    required(at, "mainTransform", menu.mainTransform, "the soldier has no main-menu spot", out);
    required(at, "storeTransform", menu.storeTransform, "the soldier has no store spot", out);
    required(at, "levelTransform", menu.levelTransform, "the soldier has no level-selection spot", out);
    entries(at, "soldierSniper", menu.soldierSniper, core::kSniperCount, "one rifle model per catalogue index", out);
    entries(at, "soldierSniper2", menu.soldierSniper2, core::kSniperCount, "one rifle model per catalogue index", out);
    required(at, "loadingLevelText", menu.loadingLevelText, "the loading panel shows no level", out);
    required(at, "loadingSlider", menu.loadingSlider, "the mission would load without a loading bar", out);
    // Written as a negated "greater than" so that a NaN on either side is reported as well. A bar
    // with value 1 and maximum 1 fails; value 0 and maximum 1 passes.
    if (const engine::ui::Slider* bar = menu.loadingSlider.get(); bar && !(bar->maxValue() > bar->value()))
        out.push_back(engine::cat(at, "field loadingSlider: value ", bar->value(), " already at its maximum ",
                                  bar->maxValue(), "; the bar never shows"));
    // The first test catches zero, negative and NaN speeds, the second an infinite one.
    if (!(menu.speed > 0.0f) || !std::isfinite(menu.speed))
        out.push_back(engine::cat(at, "field speed: ", menu.speed, "; the soldier never reaches his spot"));
    // LevelScript finds the menu through its own object, so the components have to sit together.
    if (!menu.object().getComponent<StoreScript>())
        out.push_back(at + "no StoreScript on the same object; the store state has no store");
    if (!menu.object().getComponent<LevelScript>())
        out.push_back(at + "no LevelScript on the same object; no level can be chosen");
    // An inactive helper also satisfies this test.
    if (!adhelper::present(menu.scene()))
        out.push_back(at + "no myadmanager in the scene; \"积分不足\" and \"关卡未解锁\" are never shown");
}

// Checks the store's read-outs, its buy and select controls, the turntable parent and the price
// list.
void checkStore(const StoreScript& store, Problems& out) {
    const std::string at = mission::componentPlace(store);
    required(at, "_textSniperName", store._textSniperName, "the rifle's name is not shown", out);
    required(at, "_textSniperFeature", store._textSniperFeature, "the zoom line is not shown", out);
    required(at, "_textSniperFeature2", store._textSniperFeature2, "the clip line is not shown", out);
    required(at, "_textSniperFeature3", store._textSniperFeature3, "the reload line is not shown", out);
    required(at, "buyPanel", store.buyPanel, "no rifle can be bought", out);
    if (const engine::SceneObject* buy = store.buyPanel.get()) {
        // The price label is looked for on or below the second child, index 1, inactive objects
        // included. A buy panel with fewer children fails the same test.
        const engine::SceneObject* second = buy->child(1);
        if (!second || !second->getComponentInChildren<engine::ui::Label>(true))
            out.push_back(at + "field buyPanel: no label on its second child; the price is not shown");
    }
    required(at, "selectButton", store.selectButton, "no owned rifle can be chosen", out);
    required(at, "parentTransform", store.parentTransform, "no turntable turns", out);
    // Prices go by catalogue index, so the list must have one for each rifle.
    if (store.sniperPay.size() != static_cast<std::size_t>(core::kSniperCount))
        out.push_back(
            engine::cat(at, "field sniperPay: ", store.sniperPay.size(), " prices, ", core::kSniperCount, " expected"));
    // Zero is accepted as a price; only negative ones are reported, each with its index and value.
    for (std::size_t i = 0; i < store.sniperPay.size(); ++i)
        if (store.sniperPay[i] < 0)
            out.push_back(engine::cat(at, "field sniperPay: entry ", i, " is ", store.sniperPay[i],
                                      "; a price is never negative"));
}

// Checks the caption anchors and pictures first, then walks the pages and their buttons as
// LevelScript does when it fills its table.
void checkLevels(const LevelScript& levels, Problems& out) {
    const std::string at = mission::componentPlace(levels);
    required(at, "textHold", levels.textHold, "locked captions keep their place", out);
    required(at, "textOpen", levels.textOpen, "open captions keep their place", out);
    // LevelScript picks by index, 0 for locked and 1 for open, so the order matters too, but only
    // the number and presence of pictures can be tested here.
    if (levels.openCloseSprite.size() != 2)
        out.push_back(engine::cat(at, "field openCloseSprite: ", levels.openCloseSprite.size(),
                                  " pictures, 2 expected (locked, open)"));
    for (std::size_t i = 0; i < levels.openCloseSprite.size(); ++i)
        if (!levels.openCloseSprite[i])
            out.push_back(engine::cat(at, "field openCloseSprite: entry ", i, " is not set"));
    const engine::SceneObject* parent = levels.levelPanel.get();
    // Without the parent there are no pages to walk, and a page count of 0 would only repeat this
    // problem.
    if (!parent) {
        out.push_back(at + "field levelPanel: not set; no level button exists");
        return;
    }
    int pages = 0;
    for (const engine::SceneObject* page : parent->children()) {
        // Other children are passed over without a report, because the level selection ignores
        // them as well.
        if (page->name() != "Panel") continue;
        ++pages;
        // Only too few is a problem: LevelScript takes the first nine children and leaves any
        // others alone. `pages` has already been raised, so the text numbers pages from 1.
        if (page->childCount() < LevelScript::kButtonsPerPage)
            out.push_back(engine::cat("object ", mission::objectPath(*page), ": page ", pages, " holds ",
                                      page->childCount(), " buttons, ", LevelScript::kButtonsPerPage, " expected"));
        // Looks at every child of the page, including any past the ninth, and reports each missing
        // part on a line of its own.
        for (const engine::SceneObject* button : page->children()) {
            const std::string where = engine::cat("object ", mission::objectPath(*button), ": ");
            if (!button->getComponent<engine::ui::Button>()) out.push_back(where + "level button without a Button");
            if (!button->getComponent<engine::ui::Image>()) out.push_back(where + "level button without an Image");
            // LevelScript::setUpButton writes the caption and moves its anchors through child 0,
            // so the label and the rect transform must both be on that very child.
            const engine::SceneObject* caption = button->child(0);
            if (!caption || !caption->getComponent<engine::ui::Label>() ||
                !caption->getComponent<engine::ui::RectTransform>())
                out.push_back(where + "level button whose first child is not a label with a rect transform");
        }
    }
    // Compared after the walk, so surplus pages have had their buttons checked too.
    if (pages != LevelScript::kPages)
        out.push_back(engine::cat(at, "field levelPanel: ", pages, " children named \"Panel\", ", LevelScript::kPages,
                                  " expected"));
}

} // namespace

// Builds an index just for this call; the overload below does the work.
void checkMenuScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkMenuScene(engine::SceneIndex(scene), problems);
}

// The three kinds are searched for separately, so a store or level selection is checked even where
// no menu exists. A scene with none of them adds no lines, which lets the same rules run over
// mission scenes.
void checkMenuScene(const engine::SceneIndex& scene, std::vector<std::string>& problems) {
    for (const MenuScript* menu : scene.placed().components<MenuScript>()) checkMenu(*menu, problems);
    for (const StoreScript* store : scene.placed().components<StoreScript>()) checkStore(*store, problems);
    for (const LevelScript* levels : scene.placed().components<LevelScript>()) checkLevels(*levels, problems);
}

} // namespace game::frontend
