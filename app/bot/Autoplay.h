#pragma once

#include "engine/scene/System.h"

namespace app {

/// Seats the autoplay bot in every mission scene that starts: an object "Autoplay" carrying
/// `AutoplayBot`. Scenes without a mission controller are left alone.
class Autoplay : public engine::System {
public:
    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;
};

} // namespace app
