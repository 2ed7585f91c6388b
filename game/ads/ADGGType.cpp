/*
 * Waits kDelay after each enabling, then reads the ADManager instance; without a manager, or with
 * a nonzero ggtype, the object stays active.
 */
#include "game/ads/ADGGType.h"

#include "engine/scene/SceneObject.h"
#include "game/ads/ADManager.h"

namespace game::ads {

void ADGGType::describe(engine::TypeBuilder<ADGGType>& type) { type.operation("check", &ADGGType::check); }

void ADGGType::onEnable() { invoke("check", kDelay); }

void ADGGType::check() {
    const ADManager* ads = ADManager::_instance.get();
    if (ads && ads->ggtype == 0) object().setActive(false);
}

} // namespace game::ads
