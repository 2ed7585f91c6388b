/*
 * Logs the world corners of its object's RectTransform once, on the first update, and does nothing
 * when the object has none.
 */
#include "game/ads/NewBehaviourScript.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace game::ads {

void NewBehaviourScript::describe(engine::TypeBuilder<NewBehaviourScript>&) {}

void NewBehaviourScript::onFirstUpdate() {
    auto* rect = object().getComponent<engine::ui::RectTransform>();
    if (!rect) return;
    for (const engine::Vec3& corner : rect->worldCorners3())
        engine::log::info(engine::cat("(", corner.x, ", ", corner.y, ", ", corner.z, ")"));
}

} // namespace game::ads
