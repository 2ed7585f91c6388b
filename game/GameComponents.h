#pragma once

namespace engine {
class Registry;
}

namespace game {
/// Registers every component class of the game's modules under its scene-file name.
void registerComponents(engine::Registry& registry);
}
