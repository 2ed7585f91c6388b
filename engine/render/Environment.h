#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// The look of the space around the scene: a sky gradient, ambient light and fog. One per
/// scene; when several are enabled the last enabled one counts, and with none the renderer
/// uses these defaults.
class Environment : public Component {
public:
    enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

    Color skyTopColor{0.32f, 0.52f, 0.82f, 1.0f};
    Color skyHorizonColor{0.75f, 0.82f, 0.90f, 1.0f};
    Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.90f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    /// Density per metre for the exponential modes.
    float fogDensity = 0.01f;
    /// Linear fog starts and becomes total at these distances in metres.
    float fogStart = 50.0f;
    float fogEnd = 300.0f;

    static void describe(TypeBuilder<Environment>& type);
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
