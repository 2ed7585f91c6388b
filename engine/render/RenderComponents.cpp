/*
 * Enters five component classes in the given registry, each under a string equal to its class
 * name; the string is separate text, so renaming a class does not change it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

namespace engine {

void registerRenderComponents(Registry& registry) {
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<Environment>("Environment");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<LineRenderer>("LineRenderer");
}

} // namespace engine
