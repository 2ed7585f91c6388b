#pragma once

namespace engine {
class Registry;
}

namespace game::mission {
/// Registers the mission scene's components: the controller, the score keeper, health and
/// pickups, the briefing, the level set-up and gates.
void registerComponents(engine::Registry& registry);
}
