#pragma once

namespace engine {
class Registry;

/// Registers AnimationPlayer under its scene-file name.
void registerAnimComponents(Registry& registry);
} // namespace engine
