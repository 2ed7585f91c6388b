#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::mission {

/// Brings in a level's decoration once its level root is on: every frame, each of the first
/// thirty-two `Levels` entries that is active in the scene activates the `LvlMesh` entry of the
/// same index. Nothing is ever switched off here.
class MissionMeshClose : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MissionMeshClose>& type);

    /// How many pairs are watched, whatever the arrays' lengths.
    static constexpr int kPairs = 32;

    /// At least kPairs level roots.
    std::vector<engine::Ref<engine::SceneObject>> Levels;
    /// At least kPairs decoration objects, paired with `Levels` by index.
    std::vector<engine::Ref<engine::SceneObject>> LvlMesh;

    void onFrame() override;

private:
};

} // namespace game::mission
