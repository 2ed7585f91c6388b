/*
 * Runs the rifle store from two pieces of state: the index on display and the owned flags.
 * Enabling loads the flags from the settings; the first update then takes the rifle to show from
 * the stored choice and relies on those flags being loaded. A flip moves the index, and the panels
 * and the four text lines are redrawn from it. Buying and selecting write to the settings, a
 * purchase storing the whole flag array again.
 */
#include "game/frontend/StoreScript.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/core/StoredValues.h"
#include "game/frontend/AdHelperCalls.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoredRifle.h"

#include <cstdint>
#include <limits>

namespace game::frontend {

namespace {

// The four lists run in parallel: entry 2 of each describes the same rifle. Flipping and the range
// check go by the length of this one alone, so the other three must not be shorter.
const std::vector<std::string> kNames{"轻狙", "AWP步枪", "狙击步枪", "增强型狙击步枪", "巴雷特M82"};
const std::vector<std::string> kZoom{" 5x 聚焦", " 8x 聚焦", " 10x 聚焦", " 12x 聚焦", " 15x 聚焦"};
const std::vector<std::string> kClip{" 1 弹夹容量", " 1 弹夹容量", " 5 弹夹容量", " 10 弹夹容量", " 20 弹夹容量"};
const std::vector<std::string> kReload{" 装填速度 1.2sn", " 装填速度 0.8sn", " 装填速度 0.6sn", " 装填速度 0.4sn",
                                       " 装填速度 0.2sn"};

// A reference that resolves to no object is skipped, so an unset panel does no harm.
void setShown(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.get()) o->setActive(shown);
}

void setText(const engine::Ref<engine::ui::Label>& ref, const std::string& text) {
    // The catalogue is kept as written; an English reader sees its English.
    if (engine::ui::Label* label = ref.get()) label->text = core::shownText(text);
}

} // namespace

// Each component gets its own copies of the lists, while flipping still goes by the shared names,
// so the copies must keep that length.
StoreScript::StoreScript() : sniperList(kNames), sniperFea(kZoom), sniperFea2(kClip), sniperFea3(kReload) {}

const std::vector<std::string>& StoreScript::names() { return kNames; }

void StoreScript::describe(engine::TypeBuilder<StoreScript>& type) {
    type.field("_textSniperName", &StoreScript::_textSniperName)
        .field("_textSniperFeature", &StoreScript::_textSniperFeature)
        .field("_textSniperFeature2", &StoreScript::_textSniperFeature2)
        .field("_textSniperFeature3", &StoreScript::_textSniperFeature3)
        .field("sniperCheck", &StoreScript::sniperCheck)
        .field("buyPanel", &StoreScript::buyPanel)
        .field("selectButton", &StoreScript::selectButton)
        .field("sniperPay", &StoreScript::sniperPay)
        .field("parentTransform", &StoreScript::parentTransform)
        .field("showSniper", &StoreScript::showSniper)
        .field("currentSniper", &StoreScript::currentSniper)
        .operation("buttonRLClick", &StoreScript::buttonRLClick)
        .operation("buyButton", &StoreScript::buyButton)
        .operation("selectButtonClick", &StoreScript::selectButtonClick);
}

void StoreScript::onEnable() {
    if (engine::Transform* table = parentTransform.get()) table->object().setActive(true);
    sniperCheck = core::getBoolArray(settings(), core::kSniperBought, core::kSniperBoughtDefault, core::kSniperCount);
    // A value that could not be read (the decoder said why) counts as absent: the player keeps
    // rifle 0 and the store writes a sound array in its place.
    if (sniperCheck.empty()) sniperCheck.assign(core::kSniperCount, core::kSniperBoughtDefault);
    // Rifle 0 counts as owned whatever the store says. The array is written back only when this
    // flag had to be turned on.
    if (!sniperCheck[0]) {
        sniperCheck[0] = true;
        core::setBoolArray(settings(), core::kSniperBought, sniperCheck);
    }
}

void StoreScript::onDisable() {
    if (engine::Transform* table = parentTransform.get()) table->object().setActive(false);
}

void StoreScript::onFirstUpdate() {
    std::string why;
    const std::optional<int> stored = storedRifle(settings(), why);
    if (!stored && !m_reportedRifle) {
        m_reportedRifle = true;
        engine::log::error(engine::cat("StoreScript on \"", object().name(), "\": stored \"", core::kCurrentSniper,
                                       "\" is ", why, "; showing rifle ", core::kCurrentSniperDefault));
    }
    // storedRifle already answers a missing key with the default, so the fallback here serves
    // unreadable or out-of-range values, such as a stored 7.
    showSniper = currentSniper = stored.value_or(core::kCurrentSniperDefault);
    if (owned(showSniper)) {
        setShown(buyPanel, false);
        setShown(selectButton, true);
    }
    writeLines();
}

void StoreScript::onFrame() {
    // Scaling by the frame's time keeps the speed independent of the frame rate: a frame of 0.05
    // seconds turns the table 1 degree, and a full turn takes 18 seconds.
    if (engine::Transform* table = parentTransform.get()) table->rotateLocal({0.0f, kTurnRate * time().delta(), 0.0f});
}

void StoreScript::buttonRLClick(bool isRight) {
    const int last = static_cast<int>(kNames.size()) - 1;
    // With five names `last` is 4, so right from 4 goes to 0 and left from 0 goes to 4.
    if (isRight)
        showSniper = showSniper >= last ? 0 : showSniper + 1;
    else
        showSniper = showSniper <= 0 ? last : showSniper - 1;
    refreshPanels();
    writeLines();
}

void StoreScript::buyButton() {
    const int points = settings().getInt(core::kPoints, core::kPointsDefault);
    // An index without a price costs the largest int, which no balance exceeds, so a negative
    // index never reaches the write to the flags below.
    const int cost = price(showSniper);
    // Strictly less: a balance equal to the price does not buy the rifle.
    if (cost < points) {
        // Prices are checked not to be negative, so the balance only falls and cannot wrap.
        const std::int64_t left = static_cast<std::int64_t>(points) - cost;
        // A short flag array is grown first because the subscript below does no bounds check;
        // flags already there keep their values.
        if (sniperCheck.size() < static_cast<std::size_t>(core::kSniperCount))
            sniperCheck.resize(core::kSniperCount, core::kSniperBoughtDefault);
        sniperCheck[static_cast<std::size_t>(showSniper)] = true;
        settings().setInt(core::kCurrentSniper, showSniper);
        core::setBoolArray(settings(), core::kSniperBought, sniperCheck);
        // With 2600 points, rifle 2 at 2500 leaves 100. The result lies between 1 and the old
        // balance, so the cast back to int loses nothing.
        settings().setInt(core::kPoints, static_cast<int>(left));
    } else {
        adhelper::notEnoughPoints();
    }
    refreshPanels();
}

void StoreScript::selectButtonClick() {
    settings().setInt(core::kCurrentSniper, showSniper);
    // The choice is stored before the panel changes. Without a MenuScript on the same object it is
    // still stored, but no panel changes.
    if (auto* menu = object().getComponent<MenuScript>()) menu->changePanel(MenuScript::kMainPanel);
}

bool StoreScript::owned(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < sniperCheck.size() &&
           sniperCheck[static_cast<std::size_t>(index)];
}

int StoreScript::price(int index) const {
    const int value = index >= 0 && static_cast<std::size_t>(index) < sniperPay.size()
                          ? sniperPay[static_cast<std::size_t>(index)]
                          : std::numeric_limits<int>::max();
    if (value >= 0) return value;
    // A negative price would add points; the rifle is then out of reach instead.
    if (!m_reportedPrice) {
        m_reportedPrice = true;
        engine::log::error(engine::cat("StoreScript on \"", object().name(), "\": field sniperPay: entry ", index,
                                       " is ", value, "; the rifle cannot be bought"));
    }
    return std::numeric_limits<int>::max();
}

void StoreScript::refreshPanels() {
    if (owned(showSniper)) {
        setShown(buyPanel, false);
        setShown(selectButton, true);
        return;
    }
    setShown(buyPanel, true);
    setShown(selectButton, false);
    // The price label is found by its place among the panel's children, so reordering them breaks
    // this; if a step finds nothing, the old text stays.
    if (engine::SceneObject* panelObject = buyPanel.get())
        if (engine::SceneObject* priceObject = panelObject->child(1))
            if (auto* label = priceObject->getComponentInChildren<engine::ui::Label>(true))
                label->text = core::shownText("{}积分", std::to_string(price(showSniper)));
}

void StoreScript::writeLines() {
    // The subscripts below do no bounds check, so an index outside 0..4 leaves the lines as they
    // were.
    if (showSniper < 0 || showSniper >= static_cast<int>(kNames.size())) return;
    const auto i = static_cast<std::size_t>(showSniper);
    setText(_textSniperName, sniperList[i]);
    setText(_textSniperFeature, sniperFea[i]);
    setText(_textSniperFeature2, sniperFea2[i]);
    setText(_textSniperFeature3, sniperFea3[i]);
}

} // namespace game::frontend
