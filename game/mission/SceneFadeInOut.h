#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

/// The black screen of a scene: while a fade is running, its full-screen panel blends toward
/// transparent every frame and is switched off once nearly clear. A fade runs when the scene
/// opens; gates start another one when they move the player. The fade follows real frames, not
/// game time: bullet time must not hold the screen black, nor the end-of-mission freeze keep it
/// over the end panel and its buttons.
class SceneFadeInOut : public engine::Component {
public:
    static void describe(engine::TypeBuilder<SceneFadeInOut>& type);

    /// Blend factor toward transparent per second (unscaled).
    float fadeSpeed = 1.5f;
    /// A fade is running.
    bool sceneStarting = true;
    /// The full-screen panel; its image's colour is faded.
    engine::Ref<engine::SceneObject> panel;

    void onFrame() override;
};

} // namespace game::mission
