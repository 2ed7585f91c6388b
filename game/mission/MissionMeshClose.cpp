/*
 * Polls two parallel object lists each frame and lets an active entry in the first switch on its
 * partner in the second. Short lists are reported and still served as far as they go.
 */
#include "game/mission/MissionMeshClose.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace game::mission {

void MissionMeshClose::describe(engine::TypeBuilder<MissionMeshClose>& type) {
    type.field("Levels", &MissionMeshClose::Levels).field("LvlMesh", &MissionMeshClose::LvlMesh);
}

void MissionMeshClose::onFrame() {
    const int levels = static_cast<int>(Levels.size());
    const int meshes = static_cast<int>(LvlMesh.size());
    // Once per component: the arrays are scene data and will not grow by themselves.
    if (levels < kPairs || meshes < kPairs)
        reportErrorOnce("", engine::cat("fields Levels and LvlMesh hold ", levels, " and ", meshes, " objects, ",
                                        kPairs, " each expected; watching the pairs there are"));
    // With 32 levels and 20 meshes, 20 pairs are watched, so neither list is indexed past its end.
    const int pairs = std::min({levels, meshes, kPairs});
    for (int i = 0; i < pairs; ++i) {
        const engine::SceneObject* level = Levels[static_cast<std::size_t>(i)].get();
        // Tests the state in the scene, so a root under an inactive parent doesn't count.
        if (!level || !level->activeInScene()) continue;
        if (engine::SceneObject* mesh = LvlMesh[static_cast<std::size_t>(i)].get()) mesh->setActive(true);
    }
}

} // namespace game::mission
