/*
 * Switches its object and the linked notice on or off by the player's language, with a static flag
 * shared by all instances.
 */
#include "game/localisation/guoneishow.h"

#include "engine/scene/SceneObject.h"
#include "game/localisation/LanguageManager.h"

namespace game::localisation {

void guoneishow::describe(engine::TypeBuilder<guoneishow>& type) { type.field("loading", &guoneishow::loading); }

void guoneishow::onFirstUpdate() {
    engine::SceneObject* notice = loading.get();
    if (LanguageManager::getLanguageType() == LanguageManager::kChinese) {
        object().setActive(true);
        // An instance without a notice leaves the flag unset, so a later one can still reveal its
        // own.
        if (notice && !hasshow) {
            hasshow = true;
            notice->setActive(true);
        }
    } else {
        object().setActive(false);
        if (notice) notice->setActive(false);
    }
}

} // namespace game::localisation
