#pragma once

namespace engine {
class Registry;
}

namespace game::weapon {
/// Registers the player rig's components: the look controller and mover, the rifle, the holder
/// and input controller, the on-screen control handlers and the scope display.
void registerComponents(engine::Registry& registry);
}
