#include "game/frontend/PanelControl.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdNetworkControl.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/AdmobControl.h"
#include "game/core/ActionCameraChoice.h"
#include "game/core/RifleFields.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/GameScript.h"

#include <limits>

namespace game::frontend {

using ads::AdNetwork;
using ads::AdNetworkControl;

void PanelControl::describe(engine::TypeBuilder<PanelControl>& type) {
    type.field("levelFailedPanel", &PanelControl::levelFailedPanel)
        .field("levelCompletePanel", &PanelControl::levelCompletePanel)
        .field("levelPausePanel", &PanelControl::levelPausePanel)
        .field("levelDescPanel", &PanelControl::levelDescPanel)
        .field("oyunPanelleri", &PanelControl::oyunPanelleri)
        .field("reklamBasilacakMi", &PanelControl::reklamBasilacakMi)
        .operation("checkGamePanelControl", &PanelControl::checkGamePanelControl)
        .operation("closeGamePanel", &PanelControl::closeGamePanel)
        .operation("reklamBas", &PanelControl::reklamBas);
}

void PanelControl::onFirstUpdate() {
    if (AdNetworkControl::DefaultAdNetwork == AdNetwork::Startapp) {
        ads::adPlugin().initialise();
        ads::adPlugin().loadInterstitial();
    }
    // Every load of the mission scene counts, retries and next levels included; the count is
    // stored at once so a crash or a quit mid-mission still counts this start.
    const int stored = settings().getInt(core::kMissionStartCount, core::kMissionStartCountDefault);
    // An edited store could hold the largest int; the count then stays there instead of wrapping.
    const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    reklamBasilacakMi = count;
    settings().setInt(core::kMissionStartCount, count);
    if (count % kStartsPerAdvert == 0) invoke("reklamBas", kStartAdvertDelay);
}

void PanelControl::reklamBas() {
    switch (AdNetworkControl::DefaultAdNetwork) {
        case AdNetwork::Admob:
            ads::AdmobControl::ShowInsterstitial();
            break;
        case AdNetwork::Startapp:
            ads::adPlugin().showInterstitial();
            ads::adPlugin().loadInterstitial();
            break;
    }
}

void PanelControl::checkGamePanelControl() {
    const mission::GameScript* game = object().getComponent<mission::GameScript>();
    if (!game) {
        reportOnce("", "no GameScript on the same object; no panel is switched");
        return;
    }
    // Success is tested first, so a mission that met its objective in the frame the player died
    // still shows as complete here.
    if (game->isGameFinish) {
        closeGamePanel();
        setPanel(levelFailedPanel, false);
        setPanel(levelPausePanel, false);
        setPanel(levelCompletePanel, true);
        requestEndAdvert();
        holdEndFreeze(*game);
    } else if (game->isGameFailed || game->isOutOfTime) {
        closeGamePanel();
        setPanel(levelCompletePanel, false);
        setPanel(levelPausePanel, false);
        requestEndAdvert();
        setPanel(levelFailedPanel, true);
        holdEndFreeze(*game);
    } else if (!game->isPause) {
        setPanel(levelPausePanel, false);
        setPanel(levelFailedPanel, false);
        setPanel(levelCompletePanel, false);
        closeGamePanel();
        const core::RifleFields* gun = rifle();
        showInGamePanel(gun && gun->Zooming ? kScopedPanel : kUnscopedPanel);
        showInGamePanel(kAlwaysPanel);
    } else {
        closeGamePanel();
        setPanel(levelFailedPanel, false);
        setPanel(levelCompletePanel, false);
        setPanel(levelPausePanel, true);
    }
}

void PanelControl::closeGamePanel() {
    for (const engine::Ref<engine::SceneObject>& panel : oyunPanelleri) setPanel(panel, false);
}

void PanelControl::showInGamePanel(std::size_t slot) {
    if (slot < oyunPanelleri.size()) setPanel(oyunPanelleri[slot], true);
}

void PanelControl::setPanel(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* p = panel.get()) p->setActive(shown);
}

void PanelControl::requestEndAdvert() {
    // The controller asks for the end panel every frame after the end; one advert per scene.
    if (reklamBasildimi) return;
    reklamBasildimi = true;
    invokeUnscaled("reklamBas", kEndAdvertDelay);
}

void PanelControl::holdEndFreeze(const mission::GameScript& game) {
    // The world stands still behind an end panel. Left to itself the bullet-time camera would
    // ease the clock back to normal speed within a few frames (the last kill is usually in
    // bullet time), so it is told the clock is owned elsewhere and its own slow motion is
    // dropped. The camera gives a normal clock back when the scene ends.
    if (core::ActionCameraChoice* camera = game.asc.get()) {
        camera->HaveAnotherTimeSytem = true;
        camera->timeSetByASK = false;
    }
    runtime().clock().setTimeScale(mission::GameScript::kEndFreeze);
}

const core::RifleFields* PanelControl::rifle() {
    // The rifle in hand only changes when the holder switches rifles, so the last one found is
    // kept while it stays active.
    if (const core::RifleFields* kept = m_rifle.get(); kept && kept->isActiveAndEnabled()) return kept;
    m_rifle = nullptr;
    for (core::RifleFields* candidate : scene().findComponents<core::RifleFields>())
        if (candidate->isActiveAndEnabled()) {
            m_rifle = candidate;
            break;
        }
    return m_rifle.get();
}

} // namespace game::frontend
