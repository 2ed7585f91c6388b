#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// Switches between two sets of scene objects: the model view (`mesh`, `back6`) and the rifle
/// view (`gun`, `back1`..`back5`); `back6` also has a switch of its own. Bound to buttons and
/// animation events. Missing objects are skipped.
class MeshFalse : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MeshFalse>& type);

    engine::Ref<engine::SceneObject> mesh;
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> back1;
    engine::Ref<engine::SceneObject> back2;
    engine::Ref<engine::SceneObject> back3;
    engine::Ref<engine::SceneObject> back4;
    engine::Ref<engine::SceneObject> back5;
    engine::Ref<engine::SceneObject> back6;

    /// `mesh` off, `gun` and `back1`..`back5` on, `back6` off.
    void False();
    /// `mesh` on, `gun` and `back1`..`back5` off, `back6` on.
    void True();
    /// `back6` off.
    void LogoFalse();
    /// `back6` on.
    void LogoTrue();

private:
    void showModel(bool model);
};

} // namespace game::mission
