#pragma once

namespace engine {
class Registry;

/// Registers AudioSource and AudioListener under their scene-file names.
void registerAudioComponents(Registry& registry);
} // namespace engine
