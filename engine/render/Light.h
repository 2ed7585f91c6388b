#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType {
    Spot = 0,
    Directional = 1,
    Point = 2,
};

/// A light shining along its object's forward axis (directional and spot) or all around
/// (point). It lights the scene while the component is enabled on an active object. The
/// renderer uses the four directional lights and eight spot or point lights nearest the
/// camera; farther ones are left out.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    /// Reach of spot and point lights in metres; light fades to nothing there.
    float range = 10.0f;
    /// Full opening angle of a spot light's cone in degrees.
    float spotAngle = 30.0f;

    static void describe(TypeBuilder<Light>& type);
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
