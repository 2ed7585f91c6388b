/*
 * Switches off the leading entries of a scene-filled object list once, reporting a short list
 * rather than failing on it.
 */
#include "game/mission/MisMeshCloses.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace game::mission {

void MisMeshCloses::describe(engine::TypeBuilder<MisMeshCloses>& type) {
    type.field("MissMesh", &MisMeshCloses::MissMesh);
}

void MisMeshCloses::onFirstUpdate() {
    const int have = static_cast<int>(MissMesh.size());
    if (have < kClosed)
        reportErrorOnce("MissMesh",
                        engine::cat("holds ", have, " objects, ", kClosed, " expected; closing those there are"));
    // Ten entries close ten, twenty close sixteen; empty references are skipped.
    for (int i = 0; i < std::min(have, kClosed); ++i)
        if (engine::SceneObject* o = MissMesh[static_cast<std::size_t>(i)].get()) o->setActive(false);
}

} // namespace game::mission
