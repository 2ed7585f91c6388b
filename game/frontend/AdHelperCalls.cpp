/*
 * Forwards the menu's notices and its interstitial request to the helper held in
 * myadmanager::_instance, looking it up afresh on each call and answering whether there was one.
 */
#include "game/frontend/AdHelperCalls.h"

#include "engine/scene/Scene.h"
#include "game/ads/myadmanager.h"

namespace game::frontend::adhelper {

namespace {

ads::myadmanager* helper() { return ads::myadmanager::_instance.get(); }

} // namespace

bool notEnoughPoints() {
    ads::myadmanager* m = helper();
    if (m) m->text1();
    return m != nullptr;
}

bool levelLocked() {
    ads::myadmanager* m = helper();
    if (m) m->text2();
    return m != nullptr;
}

bool requestInterstitial(float seconds) {
    ads::myadmanager* m = helper();
    if (m) m->insertdelay = seconds;
    return m != nullptr;
}

// Searches the scene itself, so the answer does not depend on _instance.
bool present(const engine::Scene& scene) { return scene.findComponent<ads::myadmanager>(true) != nullptr; }

} // namespace game::frontend::adhelper
