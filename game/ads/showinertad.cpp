/*
 * Counts panel openings in a counter shared by all instances and asks for an interstitial once
 * there have been enough. onEnable() picks the route: straight to check(), a delayed check(), or a
 * timer on myadmanager.
 */
#include "game/ads/showinertad.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"
#include "game/ads/myadmanager.h"

namespace game::ads {

void showinertad::describe(engine::TypeBuilder<showinertad>& type) {
    type.field("type", &showinertad::type)
        .field("isdelay", &showinertad::isdelay)
        .field("incd", &showinertad::incd)
        .field("istime", &showinertad::istime)
        .operation("check", &showinertad::check);
}

void showinertad::onEnable() {
    if (type == 1) {
        ++intime;
        if (!isdelay) {
            check();
        } else if (istime) {
            if (myadmanager* helper = myadmanager::_instance.get()) helper->insertdelay1 = incd;
        } else {
            invoke("check", incd);
        }
    } else if (type == 2 || type == 3) {
        // Becoming type 1 here makes the next opening take the counted branch.
        type = 1;
        invoke("check", kFirstOpeningDelay);
    }
}

void showinertad::check() {
    engine::log::info(engine::cat(object().name(), "==onenable", intime));
    ADManager* ads = ADManager::_instance.get();
    // With startAdtime at 3 and openings counted from 0, the first two only log and the third
    // asks.
    if (ads && intime >= ads->startAdtime) ads->showInsert();
}

} // namespace game::ads
