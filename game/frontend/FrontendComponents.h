#pragma once

namespace engine {
class Registry;
}

namespace game::frontend {
/// Registers the front end's components: the mission scene's panel control.
void registerComponents(engine::Registry& registry);
}
