/*
 * Schedules one delayed call by operation name.
 */
#include "game/mission/loadingEnable.h"

#include "engine/scene/SceneObject.h"

namespace game::mission {

void loadingEnable::describe(engine::TypeBuilder<loadingEnable>& type) {
    // This name must match the string onFirstUpdate passes to invoke.
    type.operation("dispear", &loadingEnable::dispear);
}

void loadingEnable::onFirstUpdate() { invoke("dispear", kShownFor); }

void loadingEnable::dispear() { object().setActive(false); }

} // namespace game::mission
