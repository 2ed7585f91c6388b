#pragma once

namespace engine {
class Registry;
}

namespace game::enemies {
/// Registers the enemies' components: the soldier's damage and death, the props' damage.
void registerComponents(engine::Registry& registry);
}
