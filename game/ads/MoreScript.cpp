/*
 * Hides the button's object on the first update unless the ad manager's flags allow it, and
 * forwards clicks to that manager.
 */
#include "game/ads/MoreScript.h"

#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"

namespace game::ads {

void MoreScript::describe(engine::TypeBuilder<MoreScript>& type) {
    type.operation("clickMore", &MoreScript::clickMore);
}

void MoreScript::onFirstUpdate() {
    const ADManager* ads = ADManager::_instance.get();
    // Without a manager there are no flags to read, so the button stays visible.
    if (!ads) return;
    if (!ads->isGuoNei || !ads->hasMore || ads->isApplication) object().setActive(false);
}

void MoreScript::clickMore() {
    if (ADManager* ads = ADManager::_instance.get()) ads->more();
}

} // namespace game::ads
