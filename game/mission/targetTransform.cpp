/*
 * Copies the followed position in every onFrame, overwriting other moves of this object.
 */
#include "game/mission/targetTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::mission {

void targetTransform::describe(engine::TypeBuilder<targetTransform>& type) {
    type.field("trans", &targetTransform::trans);
}

void targetTransform::onFrame() {
    // Without a target the object stays where it is.
    if (engine::Transform* target = trans.get()) transform().setPosition(target->position());
}

} // namespace game::mission
