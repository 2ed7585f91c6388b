#pragma once

#include "app/bot/BotProfile.h"
#include "app/host/HostChoice.h"
#include "app/host/MarketChoice.h"
#include "app/host/ScreenHost.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// What the command line asked of the game.
struct Options {
    std::optional<int> maxFrames;
    /// The frame rate the window holds in place of the game's own (0: no cap, no vsync), for
    /// measuring.
    std::optional<int> maxFps;
    std::optional<int> level;
    std::optional<int> rifle;
    /// A menu panel shown before anything else (0 main, 1 levels, 2 store, 3 loading, 4 settings).
    std::optional<int> menuPanel;
    /// Missions the bot plays in a row from the menu before the run stops.
    int missions = 1;
    /// The bot visits the store before its first mission.
    bool store = false;
    std::uint64_t seed = 1;
    std::filesystem::path scene;
    bool window = false;
    bool headless = false;
    bool autoplay = false;
    /// Frame-time percentiles are printed at the end of the run.
    bool frameTimes = false;
    BotProfile bot = BotProfile::quick();
    std::filesystem::path screenshot;
    std::filesystem::path replay;
    int width = 1280;
    int height = 720;
    HostKind host = HostKind::Desktop;
    int adType = 0;
    std::optional<int> language;
    std::optional<game::ads::gnhw> market;
    bool demoAdverts = false;
    ScreenHostOptions pages; // the addresses; the native data file is set in main
    std::filesystem::path nativeData;
};

/// The options read, or the one line that names the argument at fault and what it takes
/// ("sniper: --level: expected a mission 1..36, got \"abc\"").
struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

/// Reads the arguments after the program's name. Every option goes through here, so every
/// wrong one is refused the same way, before anything is opened or drawn: a screenshot that
/// could not be written is refused now rather than after the run.
ParsedOptions parseOptions(std::span<const std::string_view> args);

/// The usage lines printed after the error.
std::string_view usageText();

} // namespace app
