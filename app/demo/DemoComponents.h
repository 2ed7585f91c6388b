#pragma once

namespace engine {
class Registry;
}

/// The small scene scripts/play runs until the game's own scenes exist: a beacon that blinks
/// on delayed calls, a courier whose routine carries a message up the hierarchy, and a
/// launcher that copies a crate template and reloads the scene once.
namespace demo {
void registerComponents(engine::Registry& registry);
}
