#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace demo {

/// A button target that loads a scene by build index: the placeholder menu uses it to start
/// the mission until the real menu exists.
class SceneLink : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SceneLink>& type);

    int buildIndex = 1;

    void open();
};

} // namespace demo
