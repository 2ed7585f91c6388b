/*
 * Poses one transform tree after another by walking both together and pairing parts by object
 * name, level by level.
 */
#include "game/core/PoseCopy.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::core {

namespace {

const engine::Transform* directChildNamed(const engine::Transform& parent, const std::string& name) {
    // Among children sharing a name the first wins, so same-named parts of the target all take its
    // pose.
    for (const engine::Transform* child : parent.children())
        if (child->object().name() == name) return child;
    return nullptr;
}

} // namespace

void copyTransformsRecurse(const engine::Transform& src, engine::Transform& dst) {
    dst.setPositionAndRotation(src.position(), src.rotation());
    for (engine::Transform* part : dst.children())
        if (const engine::Transform* match = directChildNamed(src, part->object().name()))
            copyTransformsRecurse(*match, *part);
}

} // namespace game::core
