/*
 * Names the light's fields for the type registry, and adds the light to the render system on
 * enable and removes it on disable; both steps are skipped when the runtime has no render system.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Light::describe(TypeBuilder<Light>& type) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

void Light::onEnable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->add(*this);
}

void Light::onDisable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->remove(*this);
}

} // namespace engine
