/*
 * Steps the menu as a state machine. changePanel and the back key record what is wanted, and
 * onPhysicsStep then brings the scene into line with it: points text, back key, rifles, the
 * soldier's place and facing, the store component, the loading bar and, last, the panels. Back
 * presses are caught in onFrame, because a frame may run no physics step, and are used up by
 * backKey in a later step. The glide carries state between steps through startTime and
 * journeyLength, so the order of measuring and moving matters.
 */
#include "game/frontend/MenuScript.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdNetworkControl.h"
#include "game/ads/AdPlugin.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"
#include "game/frontend/AdHelperCalls.h"
#include "game/frontend/StoreScript.h"
#include "game/frontend/StoredRifle.h"

#include <algorithm>

#include <cmath>

namespace game::frontend {

// Registers the public fields and the methods by name. The private working state, such as the
// back-key flags and journeyLength, is left out.
void MenuScript::describe(engine::TypeBuilder<MenuScript>& type) {
    type.field("developerName", &MenuScript::developerName)
        .field("storePageAddress", &MenuScript::storePageAddress)
        .field("panel", &MenuScript::panel)
        .field("totalPoints", &MenuScript::totalPoints)
        .field("soldier", &MenuScript::soldier)
        .field("LoadingLevel", &MenuScript::LoadingLevel)
        .field("mainTransform", &MenuScript::mainTransform)
        .field("storeTransform", &MenuScript::storeTransform)
        .field("levelTransform", &MenuScript::levelTransform)
        .field("soldierSniper", &MenuScript::soldierSniper)
        .field("soldierSniper2", &MenuScript::soldierSniper2)
        .field("speed", &MenuScript::speed)
        .field("startTime", &MenuScript::startTime)
        .field("loadingLevelText", &MenuScript::loadingLevelText)
        .field("loadingSlider", &MenuScript::loadingSlider)
        .operation("changePanel", &MenuScript::changePanel)
        .operation("quitButton", &MenuScript::quitButton)
        .operation("loadingLevelFunction", &MenuScript::loadingLevelFunction)
        .operation("moreGame", &MenuScript::moreGame)
        .operation("setApplicationExit", &MenuScript::setApplicationExit)
        .operation("playButton", &MenuScript::playButton);
}

void MenuScript::onFirstUpdate() {
    // A player reading the store or the level list must not see the screen go dark.
    if (auto* screen = runtime().system<engine::platform::Screen>())
        screen->setSleepTimeout(engine::platform::Screen::kNeverSleep);
    // State and start time are set here whatever value startTime was given before, so the first
    // glide counts its time from this moment and not from game time 0.
    _menuState = menuState::mainMenu;
    hideRifles();
    startTime = static_cast<float>(time().gameTime());
}

// Takes panel slot numbers, not menuState values: 2 opens the store here, although menuState 2 is
// loadingMenu. The panels themselves change at the next physics step, in showPanel.
void MenuScript::changePanel(int m) {
    switch (m) {
        case kLevelPanel:
            _menuState = menuState::levelMenu;
            adhelper::requestInterstitial(kPanelAdvertDelay);
            break;
        case kStorePanel:
            _menuState = menuState::storeMenu;
            adhelper::requestInterstitial(kPanelAdvertDelay);
            break;
        case kLoadingPanel:
            _menuState = menuState::loadingMenu;
            break;
        default:
            _menuState = menuState::mainMenu;
            break;
    }
    // Restarts the glide's clock, so t begins near 0 and the soldier sets off gently. This also
    // happens when the state asked for is the current one.
    startTime = static_cast<float>(time().gameTime());
}

// Quits from whatever state the menu is in, whereas applicationExit is acted on in the main menu
// state only.
void MenuScript::quitButton() { runtime().requestQuit(); }

// Goes straight to the mission, past the loading state and its bar.
void MenuScript::loadingLevelFunction() { runtime().loadScene(core::kMissionScene); }

void MenuScript::moreGame() {
    // The opener refuses anything but a plain web address and never goes through a shell.
    if (auto* browser = runtime().system<engine::platform::Browser>()) browser->open(storePageAddress + developerName);
}

// Only noted here: a true given in another state waits until the main menu is back, and a later
// false withdraws it before then.
void MenuScript::setApplicationExit(bool ispress) { applicationExit = ispress; }

void MenuScript::onFrame() {
    if (const auto* input = runtime().system<engine::Input>(); input && input->backPressed()) {
        const std::uint64_t frame = time().frameCount();
        // backWentDown may already have taken this frame's press and noted its number; without the
        // test the same press would be kept and count again. The field starts at the largest
        // 64-bit value, so an early frame does not look already seen.
        if (frame != m_backFrame) {
            m_backFrame = frame;
            m_backPending = true;
        }
    }
}

// Tells whether a back press is due for this step and uses it up, so a second step in the same
// frame gets false.
bool MenuScript::backWentDown() {
    // The held frame itself is included: with m_backHeldUntil at 11, frame 11 still drops a
    // waiting press and frame 12 is the first to heed one.
    if (time().frameCount() <= m_backHeldUntil) {
        m_backPending = false;
        return false;
    }
    if (m_backPending) {
        m_backPending = false;
        return true;
    }
    // Covers a step that runs before onFrame has seen this frame's press. Noting the frame number
    // keeps onFrame from storing that press again.
    const auto* input = runtime().system<engine::Input>();
    const std::uint64_t frame = time().frameCount();
    if (!input || !input->backPressed() || frame == m_backFrame) return false;
    m_backFrame = frame;
    return true;
}

void MenuScript::backKey() {
    // The lock-out counts down by step time: from 1.0 with steps of 0.02 s it takes about 50
    // steps. The step that ends it still returns, so a press is heeded from the following step at
    // the earliest.
    if (isBackClick) {
        // Lowered every step, so that a pressed key is heeded once a second at most.
        if (backSpaceButtonRate > 0.0f) backSpaceButtonRate -= time().delta();
        if (backSpaceButtonRate <= 0.0f) {
            isBackClick = false;
            backSpaceButtonRate = kBackLockOut;
        }
        // A press during the lock-out is dropped, not kept for later.
        m_backPending = false;
        return;
    }
    if (!backWentDown()) return;
    isBackClick = true;
    backSpaceButtonRate = kBackLockOut;
    switch (_menuState) {
        case menuState::mainMenu:
            // Acted on later in this same step, as backKey runs before the state switch in
            // onPhysicsStep.
            applicationExit = true;
            break;
        // Straight back: the glide goes on from where it was and no advert is asked for.
        case menuState::levelMenu:
        case menuState::storeMenu:
            _menuState = menuState::mainMenu;
            break;
        // Loading cannot be left with the back key, yet the press still starts the lock-out.
        case menuState::loadingMenu:
            break;
    }
}

void MenuScript::onPhysicsStep() {
    if (engine::ui::Label* label = totalPoints.get())
        label->text = std::to_string(settings().getInt(core::kPoints, core::kPointsDefault)) + core::shownText(" 积分");
    backKey();
    // All models go off first and the state's branch turns one index on again, so a change of
    // rifle needs no memory of the previous one.
    hideRifles();

    const auto state = static_cast<int>(_menuState);
    if (state >= 0 && state <= 3) {
        // The divisor is the one the previous step measured; the first step's 0 gives no number,
        // which glide() ignores.
        const float t = (static_cast<float>(time().gameTime()) - startTime) * speed / journeyLength;
        const engine::Transform* storeSpot = storeTransform.get();
        engine::Transform* body = soldier.get();
        // Measures to the store spot whichever spot the soldier is heading for. It is called
        // before glide, so the next step divides by the distance from before this step's move.
        const auto measure = [&] {
            if (body && storeSpot) journeyLength = engine::distance(body->position(), storeSpot->position());
        };
        StoreScript* shop = store();
        switch (_menuState) {
            case menuState::mainMenu:
                showSoldier();
                measure();
                glide(mainTransform.get(), t);
                turnLike(mainTransform.get());
                if (applicationExit) runtime().requestQuit();
                showRifle(storedRifle());
                // The store component is switched off in this state and while loading; the level
                // selection leaves it as it is.
                if (shop) shop->setEnabled(false);
                break;
            case menuState::levelMenu:
                showSoldier();
                turnLike(levelTransform.get());
                showRifle(storedRifle());
                measure();
                glide(levelTransform.get(), t);
                break;
            case menuState::loadingMenu:
                if (shop) shop->setEnabled(false);
                // LoadingLevel counts from 0 and the player reads from 1, so level 0 shows as "1".
                if (engine::ui::Label* label = loadingLevelText.get()) label->text = std::to_string(LoadingLevel + 1);
                if (engine::ui::Slider* bar = loadingSlider.get()) {
                    // The bar gains the step's seconds, so a range of 0 to 3 fills in about 3 s.
                    // The load is asked for by a step that finds the bar already full, not by the
                    // one that fills it.
                    if (bar->value() < bar->maxValue())
                        bar->setValue(bar->value() + time().delta());
                    else
                        runtime().loadScene(core::kMissionScene);
                } else {
                    // With no bar to wait for, the mission loads at once; otherwise the menu would
                    // stay in this state, which the back key does not leave.
                    runtime().loadScene(core::kMissionScene);
                }
                showRifle(storedRifle());
                if (engine::ui::Label* label = totalPoints.get())
                    if (engine::SceneObject* box = label->object().parent()) box->setActive(false);
                break;
            case menuState::storeMenu:
                showSoldier();
                // In the store the soldier holds the rifle on display, which need not be the
                // stored one.
                showRifle(shop ? shop->showSniper : storedRifle());
                measure();
                turnLike(storeTransform.get());
                glide(storeTransform.get(), t);
                if (shop && !shop->isActiveAndEnabled()) shop->setEnabled(true);
                break;
        }
    }
    showPanel();
}

void MenuScript::onGui() {
    if (ads::AdNetworkControl::DefaultAdNetwork == ads::AdNetwork::Startapp) ads::adPlugin().showSplash();
}

// Moves the soldier by the fraction t of what remains from his present place, not from where the
// glide began. With speed 0.3, a divisor of 2 and 1 s gone, t is 0.15 and this step covers 15% of
// the rest; t grows with time, and from 1 on he stands on the spot.
void MenuScript::glide(const engine::Transform* spot, float t) {
    engine::Transform* body = soldier.get();
    if (!body || !spot) return;
    // A soldier already on the store spot makes the divisor 0: t is then infinite (a snap) or,
    // at the very moment of a change, no number at all, and the soldier stays where he is.
    if (std::isnan(t)) return;
    // Clamping turns an infinite t into 1, but it would let a NaN through, so that has to be ruled
    // out first.
    const float f = std::clamp(t, 0.0f, 1.0f);
    const engine::Vec3 from = body->position();
    const engine::Vec3 to = spot->position();
    const engine::Vec3 next = from + (to - from) * f;
    // A NaN position must not be stored: later steps start from it, would get NaN again and could
    // never move him.
    if (std::isnan(next.x) || std::isnan(next.y) || std::isnan(next.z)) return;
    body->setPosition(next);
}

// The facing is taken over in one step, while the position glides.
void MenuScript::turnLike(const engine::Transform* spot) {
    engine::Transform* body = soldier.get();
    if (body && spot) body->setLocalEulerAngles(spot->eulerAngles());
}

void MenuScript::showSoldier() {
    if (engine::Transform* body = soldier.get())
        if (!body->object().activeSelf()) body->object().setActive(true);
}

// The index is checked against each set by itself, as their lengths may differ. A negative index,
// or 5 in a set of five, shows nothing from that set.
void MenuScript::showRifle(int index) {
    for (const auto* set : {&soldierSniper, &soldierSniper2})
        if (index >= 0 && static_cast<std::size_t>(index) < set->size())
            if (engine::SceneObject* model = (*set)[static_cast<std::size_t>(index)].get()) model->setActive(true);
}

void MenuScript::hideRifles() {
    for (const auto* set : {&soldierSniper, &soldierSniper2})
        for (const engine::Ref<engine::SceneObject>& model : *set)
            if (engine::SceneObject* o = model.get()) o->setActive(false);
}

// The state has to be translated into a slot, not cast: storeMenu is 3 but its panel is slot 2,
// and loadingMenu is 2 but its panel is slot 3. Panels in other slots are hidden.
void MenuScript::showPanel() {
    int shown = kMainPanel;
    switch (_menuState) {
        case menuState::mainMenu:
            shown = kMainPanel;
            break;
        case menuState::levelMenu:
            shown = kLevelPanel;
            break;
        case menuState::loadingMenu:
            shown = kLoadingPanel;
            break;
        case menuState::storeMenu:
            shown = kStorePanel;
            break;
    }
    for (std::size_t i = 0; i < panel.size(); ++i)
        if (engine::SceneObject* p = panel[i].get()) p->setActive(static_cast<int>(i) == shown);
}

// Looks on the menu's own object; the result may be null, so callers test it.
StoreScript* MenuScript::store() const { return object().getComponent<StoreScript>(); }

// Gives the rifle index from the settings, or the default when the stored value is unusable.
int MenuScript::storedRifle() {
    std::string why;
    if (const std::optional<int> index = frontend::storedRifle(settings(), why)) return *index;
    // The soldier holds the rifle every player owns; the stored value is left for the store to
    // replace when the player chooses.
    if (!m_reportedRifle) {
        // This is asked again at each step, so the flag limits the error to one log line per
        // component.
        m_reportedRifle = true;
        engine::log::error(engine::cat("MenuScript on \"", object().name(), "\": stored \"", core::kCurrentSniper,
                                       "\" is ", why, "; showing rifle ", core::kCurrentSniperDefault));
    }
    return core::kCurrentSniperDefault;
}

} // namespace game::frontend
