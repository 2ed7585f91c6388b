/*
 * Exposes a build index and an open operation by name; opening loads that scene through the
 * runtime.
 */
#include "app/demo/SceneLink.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"

namespace demo {

void SceneLink::describe(engine::TypeBuilder<SceneLink>& type) {
    type.field("buildIndex", &SceneLink::buildIndex).operation("open", &SceneLink::open);
}

void SceneLink::open() { runtime().loadScene(buildIndex); }

} // namespace demo
