/*
 * Hides its own object at the first update when an ad manager exists with isGuoNei unset, and
 * passes clicks on to that manager.
 */
#include "game/ads/YszcScripte.h"

#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"

namespace game::ads {

void YszcScripte::describe(engine::TypeBuilder<YszcScripte>& type) {
    type.operation("clickMore", &YszcScripte::clickMore);
}

void YszcScripte::onFirstUpdate() {
    const ADManager* ads = ADManager::_instance.get();
    if (ads && !ads->isGuoNei) object().setActive(false);
}

void YszcScripte::clickMore() {
    if (ADManager* ads = ADManager::_instance.get()) ads->yizc();
}

} // namespace game::ads
