#include "app/bot/MenuPilot.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ShownText.h"
#include "game/frontend/LevelPages.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"
#include "game/mission/GameScript.h"

#include <charconv>
#include <climits>
#include <cstdlib>

namespace app {

namespace {

using game::frontend::MenuScript;

/// Prices are told as "2500积分", owned rifles by their select button.
constexpr int kOwned = INT_MIN;

bool shown(const engine::SceneObject* object) { return object && object->activeInScene(); }

bool panelShown(const MenuScript& menu, int slot) {
    return slot < static_cast<int>(menu.panel.size()) && shown(menu.panel[static_cast<std::size_t>(slot)].get());
}

/// The first number in a label's text, as a player reads "1250 积分".
std::optional<int> numberIn(const std::string& text) {
    std::size_t at = text.find_first_of("-0123456789");
    if (at == std::string::npos) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

/// A shown, pressable button whose scene binding calls `operation` (with `argument` when set).
engine::ui::Button* buttonFor(engine::Scene& scene, std::string_view operation, const engine::Value& argument = {}) {
    for (engine::ui::Button* button : scene.findComponents<engine::ui::Button>())
        for (const engine::ui::UiBinding& b : button->onClick.bindings)
            if (b.operation == operation &&
                (std::holds_alternative<std::monostate>(argument) || b.argument == argument))
                if (button->interactable && button->isActiveAndEnabled()) return button;
    return nullptr;
}

/// Whether a finger on the button's centre would reach it (no start logo or dialog over it).
bool reachable(engine::Runtime& runtime, engine::ui::Button& button) {
    auto* place = button.object().getComponent<engine::ui::RectTransform>();
    auto* ui = engine::ui::UiSystem::find(runtime);
    if (!place || !ui) return true;
    // Corners count from the lower left, hits from the upper left.
    const auto corners = place->worldCorners();
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2,
                              ui->screenSize().y - (corners[0].y + corners[2].y) / 2};
    return ui->controlAt(runtime, centre) == &button;
}

} // namespace

void MenuPilot::sceneStarted(engine::Runtime&, engine::Scene& scene) {
    m_inMission = scene.findComponent<game::mission::GameScript>() != nullptr;
    m_missionOver = false;
    m_wait = kPause;
    m_flips = 0;
    m_choice = -1;
    for (int& p : m_prices) p = -1;
    // Each way through the main menu brings a store visit, with the points won since.
    if (!m_inMission) m_storeDone = !m_options.store;
}

void MenuPilot::endFrame(engine::Runtime& runtime) {
    if (m_quitNext) {
        runtime.requestQuit();
        return;
    }
    if (!m_active) return;
    engine::Scene& scene = runtime.scene();
    if (m_inMission) {
        missionStep(runtime, scene);
        return;
    }
    m_wait -= runtime.clock().unscaledDelta();
    if (m_wait > 0.0f) return;
    m_wait = kPause;
    if (MenuScript* menu = scene.findComponent<MenuScript>()) menuStep(scene, *menu);
}

bool MenuPilot::press(engine::ui::Button& button, const char* what) {
    // Covered, it is pressed at a later step, once whatever covers it has gone.
    if (!reachable(button.scene().runtime(), button)) return false;
    engine::log::info(engine::cat("menu pilot: ", what));
    button.click();
    return true;
}

void MenuPilot::menuStep(engine::Scene& scene, MenuScript& menu) {
    if (panelShown(menu, MenuScript::kLoadingPanel)) return;
    if (panelShown(menu, MenuScript::kMainPanel)) {
        const int wanted = m_storeDone ? MenuScript::kLevelPanel : MenuScript::kStorePanel;
        if (engine::ui::Button* b = buttonFor(scene, "changePanel", engine::Value(wanted)))
            press(*b, wanted == MenuScript::kStorePanel ? "store" : "level selection");
        return;
    }
    if (panelShown(menu, MenuScript::kStorePanel)) {
        if (m_storeDone) {
            if (engine::ui::Button* b = buttonFor(scene, "changePanel", engine::Value(MenuScript::kMainPanel)))
                press(*b, "back from the store");
            return;
        }
        storeStep(scene, menu);
        return;
    }
    if (panelShown(menu, MenuScript::kLevelPanel)) levelStep(scene);
}

void MenuPilot::storeStep(engine::Scene& scene, MenuScript& menu) {
    const auto* store = scene.findComponent<game::frontend::StoreScript>();
    if (!store) {
        m_storeDone = true;
        return;
    }
    // Which rifle is on display, by the name the store shows.
    int showing = -1;
    if (const engine::ui::Label* name = store->_textSniperName.get())
        for (std::size_t i = 0; i < game::frontend::StoreScript::names().size(); ++i)
            if (game::core::shownText(game::frontend::StoreScript::names()[i]) == name->text)
                showing = static_cast<int>(i);
    if (showing < 0) return;
    const bool owned = shown(store->selectButton.get());
    if (m_choice < 0) {
        // First flip through the whole catalogue, noting what each rifle costs.
        int price = kOwned;
        if (!owned)
            if (const engine::SceneObject* buy = store->buyPanel.get())
                if (const engine::SceneObject* tag = buy->child(1))
                    if (const auto* label = tag->getComponentInChildren<engine::ui::Label>())
                        price = numberIn(label->text).value_or(INT_MAX);
        m_prices[showing] = price;
        if (m_flips < 5) {
            if (engine::ui::Button* b = buttonFor(scene, "buttonRLClick", engine::Value(true));
                b && press(*b, "next rifle"))
                ++m_flips;
            return;
        }
        // Points it cannot read buy nothing; an owned rifle can still be chosen.
        const engine::ui::Label* shownPoints = menu.totalPoints.get();
        const int points = shownPoints ? numberIn(shownPoints->text).value_or(INT_MIN) : INT_MIN;
        m_choice = 0;
        for (int i = 4; i >= 0; --i)
            if (m_prices[i] == kOwned || (m_prices[i] >= 0 && m_prices[i] < points)) {
                m_choice = i;
                break;
            }
        engine::log::info(engine::cat("menu pilot: best rifle within ", points, " points is ", m_choice));
    }
    if (showing != m_choice) {
        if (engine::ui::Button* b = buttonFor(scene, "buttonRLClick", engine::Value(true))) press(*b, "next rifle");
        return;
    }
    if (owned) {
        if (engine::ui::Button* b = buttonFor(scene, "selectButtonClick"); b && press(*b, "choose the rifle"))
            m_storeDone = true;
        return;
    }
    engine::ui::Button* buy = buttonFor(scene, "buyButton");
    if (!buy || !press(*buy, "buy the rifle")) return;
    // Bought, the select button shows next; refused (the points were misread), the rifle in
    // use stays and the pilot goes on to play.
    if (!shown(store->selectButton.get())) m_storeDone = true;
}

void MenuPilot::levelStep(engine::Scene& scene) {
    const auto* levels = scene.findComponent<game::frontend::LevelScript>();
    const auto* pages = scene.findComponent<game::frontend::LevelPages>();
    if (!levels || !pages || levels->openCloseSprite.size() < 2) return;
    // Open buttons show the open picture; the first open one whose successor is locked is the
    // level not yet won (the last one, when every level is open).
    const auto openPicture = levels->openCloseSprite[1];
    const auto open = [&](int index) {
        const engine::SceneObject* button =
            levels->buttonObj[static_cast<std::size_t>(index / 9)][static_cast<std::size_t>(index % 9)].get();
        const auto* image = button ? button->getComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite == openPicture;
    };
    int target = -1;
    for (int i = 0; i < game::frontend::LevelScript::kPages * 9 && target < 0; ++i)
        if (open(i) && (i + 1 == 36 || !open(i + 1))) target = i;
    if (target < 0) return;
    if (pages->shownPage() != target / 9) {
        if (engine::ui::Button* b = buttonFor(scene, "nextPage")) press(*b, "next page");
        return;
    }
    engine::SceneObject* button =
        levels->buttonObj[static_cast<std::size_t>(target / 9)][static_cast<std::size_t>(target % 9)].get();
    if (auto* b = button ? button->getComponent<engine::ui::Button>() : nullptr)
        press(*b, engine::cat("level ", target + 1).c_str());
}

void MenuPilot::missionStep(engine::Runtime& runtime, engine::Scene& scene) {
    const auto* gs = scene.findComponent<game::mission::GameScript>();
    if (!gs) return;
    if (!m_missionOver) {
        if (!gs->isGameFinish && !gs->isGameFailed && !gs->isOutOfTime) return;
        m_missionOver = true;
        ++m_missions;
        if (!gs->isGameFinish || gs->isGameFailed) m_allWon = false;
        // The controller stores what was won in the frame after the end; then the run stops
        // when enough missions were played.
        if (m_options.missions > 0 && m_missions >= m_options.missions) m_quitNext = true;
        m_wait = 3 * kPause;
        return;
    }
    // The end panel: a moment to read it, then back to the menu (game time crawls here, so the
    // wait is real time).
    m_wait -= runtime.clock().unscaledDelta();
    if (m_wait > 0.0f) return;
    m_wait = kPause;
    if (engine::ui::Button* b = buttonFor(scene, "menuButton")) press(*b, "back to the menu");
}

} // namespace app
