#pragma once

#include <filesystem>

namespace engine::platform {

/// The folder the game keeps the player's data in, created if it does not exist yet.
/// In order: $SNIPER_DATA_DIR when set and non-empty (tests, separate profiles);
/// $XDG_DATA_HOME/sniper when XDG_DATA_HOME is an absolute path; otherwise
/// ~/.local/share/sniper. When the folder cannot be created an error is logged and the path is
/// still returned, so opening a file there fails loudly instead of writing somewhere unexpected.
std::filesystem::path dataFolder();

/// dataFolder()/"settings.db": where the settings store lives.
std::filesystem::path settingsFilePath();

} // namespace engine::platform
