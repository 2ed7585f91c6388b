#pragma once

namespace engine {
class Registry;

/// Registers AnimationPlayer and PoseAnimator under their scene-file names.
void registerAnimComponents(Registry& registry);
} // namespace engine
