#pragma once

namespace engine {
class Runtime;
}

namespace app {

/// The build index of the loading screen, past every scene of the game.
inline constexpr int kLoadingScene = 100;

/// Registers the loading screen with `runtime`: a dark screen with the game's loading notice,
/// shown while a big scene is read, so that the first frame appears at once.
void addLoadingScreen(engine::Runtime& runtime);

} // namespace app
