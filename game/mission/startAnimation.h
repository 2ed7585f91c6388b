#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// Keeps an idle animation going: every frame, when the animation player of `pref` plays
/// nothing, its clip "idle" is started again.
class startAnimation : public engine::Component {
public:
    static void describe(engine::TypeBuilder<startAnimation>& type);

    /// An object whose animation player has a clip named "idle".
    engine::Ref<engine::SceneObject> pref;

    void onFrame() override;
};

} // namespace game::mission
