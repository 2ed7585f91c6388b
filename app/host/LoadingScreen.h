#pragma once

namespace engine {
class Runtime;
}

namespace app {

/// The build index of the loading screen, past every scene of the game.
inline constexpr int kLoadingScene = 100;

/// Registers the loading screen with `runtime`: a dark screen with the game's title, the loading
/// notice, a progress bar and a hint for the stored level, shown while a big scene is read, so
/// that the first frame appears at once.
void addLoadingScreen(engine::Runtime& runtime);

/// Fills the bar of the loading screen (the running scene) to `done`, 0..1.
void setLoadingProgress(engine::Runtime& runtime, float done);

} // namespace app
