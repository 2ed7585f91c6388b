/*
 * Registers the sky, ambient and fog fields by name, and adds the component to the renderer when
 * enabled and removes it when disabled. Without a RenderSystem in the runtime both hooks do
 * nothing. The fields are not copied here, only the component itself is handed over.
 */
#include "engine/render/Environment.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"

namespace engine {

void Environment::describe(TypeBuilder<Environment>& type) {
    type.field("skyTopColor", &Environment::skyTopColor)
        .field("skyHorizonColor", &Environment::skyHorizonColor)
        .field("ambientColor", &Environment::ambientColor)
        .field("fog", &Environment::fog)
        .field("fogColor", &Environment::fogColor)
        .field("fogMode", &Environment::fogMode)
        .field("fogDensity", &Environment::fogDensity)
        .field("fogStart", &Environment::fogStart)
        .field("fogEnd", &Environment::fogEnd);
}

void Environment::onEnable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->add(*this);
}

void Environment::onDisable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->remove(*this);
}

} // namespace engine
