#pragma once

namespace engine {
class Registry;
}

namespace game::frontend {
/// Registers the front end's components: the menu, level selection, store and page turning of
/// the menu scene, and the mission scene's panel control.
void registerComponents(engine::Registry& registry);
} // namespace game::frontend
