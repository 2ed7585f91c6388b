#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::mission {

/// Hides the per-level decoration at the start: the first sixteen entries of `MissMesh` are
/// deactivated when the component first updates.
class MisMeshCloses : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MisMeshCloses>& type);

    /// How many entries are closed, whatever the array's length.
    static constexpr int kClosed = 16;

    /// At least kClosed objects; entries past kClosed are left alone.
    std::vector<engine::Ref<engine::SceneObject>> MissMesh;

    void onFirstUpdate() override;
};

} // namespace game::mission
