/*
 * Counts enablings across all instances in onEnable, then lets check compare that count with the
 * ad manager's threshold.
 */
#include "game/ads/InertEnable.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"

namespace game::ads {

void InertEnable::describe(engine::TypeBuilder<InertEnable>& type) {
    type.field("isdelay", &InertEnable::isdelay).operation("check", &InertEnable::check);
}

void InertEnable::onEnable() {
    // Counted before the comparison, so with a startAdtime of 3 the third opening already asks.
    ++intime;
    if (!isdelay)
        check();
    else
        invoke("check", kDelay);
}

void InertEnable::check() {
    engine::log::info(engine::cat(object().name(), "==onenable", intime));
    ADManager* ads = ADManager::_instance.get();
    if (ads && intime >= ads->startAdtime) ads->showInsert();
}

} // namespace game::ads
