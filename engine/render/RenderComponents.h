#pragma once

namespace engine {

class Registry;

/// Registers the renderer's component classes: Camera, Light, Environment, MeshRenderer,
/// LineRenderer.
void registerRenderComponents(Registry& registry);

} // namespace engine
