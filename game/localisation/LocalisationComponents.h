#pragma once

namespace engine {
class Registry;
}

namespace game::localisation {
/// Registers the language manager, the translated-object components and the text collector.
void registerComponents(engine::Registry& registry);
} // namespace game::localisation
