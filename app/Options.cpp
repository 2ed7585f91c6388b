/*
 * Turns the command line into one Options value, or into a single error line at the first argument
 * that fails. parseOptions matches each argument against two tables, one of bare flags and one of
 * options that take the next argument as their value; the matching row's reader checks the text
 * and stores it. Options that exclude each other are compared after the loop, so their order on
 * the command line makes no difference. The disk is asked about the screenshot last, once
 * everything else has passed.
 */
#include "app/Options.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/WritableFile.h"
#include "game/core/SettingsKeys.h"

#include <charconv>
#include <limits>

namespace app {

namespace {

// from_chars takes no leading space or plus sign and reports overflow as an error, so " 5" and
// "+5" both fail. The type of out sets the range: a minus sign is refused for the unsigned seed
// but read for an int.
bool parseNumber(std::string_view text, auto& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing text: "12x" parses as 12 but stops at the x. Empty text fails
    // with an error code.
    return error == std::errc() && end == text.data() + text.size();
}

// Both bounds are inclusive. The number goes through a local, so a refused value leaves out as it
// was.
bool parseInRange(std::string_view text, int low, int high, int& out) {
    int value = 0;
    if (!parseNumber(text, value) || value < low || value > high) return false;
    out = value;
    return true;
}

// The empty optional is what marks failure. Whatever was read so far is dropped with it, so a
// reader may write a field before it refuses the value.
ParsedOptions refused(std::string text) { return ParsedOptions{std::nullopt, "sniper: " + std::move(text)}; }

ParsedOptions badValue(std::string_view option, std::string_view allowed, std::string_view given) {
    return refused(engine::cat(option, ": expected ", allowed, ", got \"", given, "\""));
}

/// One option that takes a value: its name, what it takes (as the error says it) and how it is
/// stored. `read` returns false for a value it refuses.
struct ValueOption {
    std::string_view name;
    std::string_view allowed;
    // A lambda without captures converts to this plain function pointer, so a reader reaches the
    // options only through its argument.
    bool (*read)(std::string_view value, Options& options);
};

bool readUrl(std::string_view value, std::string& url) {
    // The desktop host opens only http and https pages; say so now rather than at the click.
    if (!engine::platform::Browser::acceptable(value)) return false;
    url = value;
    return true;
}

// Names are matched whole, so "--level=3" is an unknown option. The ranges in the texts are
// written by hand, here and in usageText, and must follow the bounds in the readers: a kLevelCount
// other than 36 needs both changed.
const ValueOption kValueOptions[] = {
    {"--level", "a mission 1..36",
     [](std::string_view v, Options& o) {
         int level = 0;
         if (!parseInRange(v, 1, game::core::kLevelCount, level)) return false;
         o.level = level;
         return true;
     }},
    {"--rifle", "a rifle of the store 0..4",
     [](std::string_view v, Options& o) {
         int rifle = 0;
         // Rifles count from zero, so the highest is one below the count: with five of them, 4
         // passes and 5 is refused.
         if (!parseInRange(v, 0, game::core::kSniperCount - 1, rifle)) return false;
         o.rifle = rifle;
         return true;
     }},
    {"--frames", "a number of frames 1 or more",
     [](std::string_view v, Options& o) {
         int frames = 0;
         if (!parseInRange(v, 1, std::numeric_limits<int>::max(), frames)) return false;
         o.maxFrames = frames;
         return true;
     }},
    {"--max-fps", "a frame rate 1..10000, or 0 for no cap",
     [](std::string_view v, Options& o) {
         int fps = 0;
         // Zero passes and is stored, which keeps "no cap" apart from a maxFps that was never set.
         if (!parseInRange(v, 0, 10000, fps)) return false;
         o.maxFps = fps;
         return true;
     }},
    {"--missions", "a number of missions 0 or more",
     [](std::string_view v, Options& o) { return parseInRange(v, 0, std::numeric_limits<int>::max(), o.missions); }},
    {"--menu-panel", "a menu panel 0..4 (main, levels, store, loading, settings)",
     [](std::string_view v, Options& o) {
         int panel = 0;
         if (!parseInRange(v, 0, 4, panel)) return false;
         o.menuPanel = panel;
         return true;
     }},
    {"--seed", "a whole number 0..18446744073709551615",
     [](std::string_view v, Options& o) { return parseNumber(v, o.seed); }},
    {"--width", "a width in pixels 1..8192",
     [](std::string_view v, Options& o) { return parseInRange(v, 1, 8192, o.width); }},
    {"--height", "a height in pixels 1..8192",
     [](std::string_view v, Options& o) { return parseInRange(v, 1, 8192, o.height); }},
    {"--scene", "a scene file (or ads, the advert test scene)",
     [](std::string_view v, Options& o) {
         o.scene = v;
         return !v.empty();
     }},
    {"--replay", "a recorded input file",
     [](std::string_view v, Options& o) {
         o.replay = v;
         return !v.empty();
     }},
    {"--screenshot", "a PNG file to write",
     [](std::string_view v, Options& o) {
         o.screenshot = v;
         return !v.empty();
     }},
    {"--native-data", "a native advert data file",
     [](std::string_view v, Options& o) {
         o.nativeData = v;
         return !v.empty();
     }},
    {"--host", "desktop or none",
     [](std::string_view v, Options& o) {
         const auto kind = parseHostKind(v);
         if (kind) o.host = *kind;
         return kind.has_value();
     }},
    {"--ad-type", "an ad type 0..3 (0: no adverts)",
     [](std::string_view v, Options& o) { return parseInRange(v, 0, 3, o.adType); }},
    {"--language", "zh or en (or their codes 1 and 0)",
     [](std::string_view v, Options& o) {
         o.language = parseHostLanguage(v);
         return o.language.has_value();
     }},
    {"--market", "cn, en or app",
     [](std::string_view v, Options& o) {
         o.market = parseMarket(v);
         return o.market.has_value();
     }},
    {"--ads", "demo or off",
     [](std::string_view v, Options& o) {
         // Assigned for either word, so a later "off" undoes an earlier "demo".
         o.demoAdverts = v == "demo";
         return v == "demo" || v == "off";
     }},
    {"--bot", "quick or human",
     [](std::string_view v, Options& o) {
         const std::optional<BotProfile> bot = BotProfile::named(v);
         if (!bot) return false;
         o.bot = *bot;
         // Choosing how the bot plays means the bot plays.
         o.autoplay = true;
         return true;
     }},
    {"--privacy-url", "an http or https address",
     [](std::string_view v, Options& o) { return readUrl(v, o.pages.privacyUrl); }},
    {"--more-url", "an http or https address",
     [](std::string_view v, Options& o) { return readUrl(v, o.pages.moreUrl); }},
    {"--rate-url", "an http or https address",
     [](std::string_view v, Options& o) { return readUrl(v, o.pages.rateUrl); }},
};

struct FlagOption {
    std::string_view name;
    bool Options::*flag;
};

const FlagOption kFlagOptions[] = {
    {"--window", &Options::window},          {"--headless", &Options::headless}, {"--autoplay", &Options::autoplay},
    {"--frame-times", &Options::frameTimes}, {"--store", &Options::store},
};

} // namespace

std::string_view usageText() {
    return "usage: sniper [--level 1..36] [--rifle 0..4] [--frames N] [--seed N] [--window | --headless] [--autoplay]\n"
           "              [--bot quick|human] [--frame-times] [--missions N] [--store] [--menu-panel 0..4]\n"
           "              [--screenshot FILE.png] [--width PIXELS] [--height PIXELS]\n"
           "              [--replay INPUT.json] [--scene FILE|ads]\n"
           "              [--host desktop|none] [--ad-type 0..3] [--language zh|en|1|0] [--ads demo|off]\n"
           "              [--market cn|en|app] [--max-fps N]\n"
           "              [--privacy-url URL] [--more-url URL] [--rate-url URL] [--native-data FILE]\n";
}

// Repeating an option is allowed and the last value wins: "--level 3 --level 5" gives 5. A flag
// from the flag table can be switched on but not off again.
ParsedOptions parseOptions(std::span<const std::string_view> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        bool known = false;
        for (const FlagOption& flag : kFlagOptions) {
            if (arg != flag.name) continue;
            options.*flag.flag = true;
            known = true;
        }
        if (known) continue;
        for (const ValueOption& option : kValueOptions) {
            if (arg != option.name) continue;
            // Tested before the index moves on, so an option in last place is refused instead of
            // reading past the span.
            if (i + 1 == args.size()) return refused(engine::cat(arg, ": expected ", option.allowed, ", got nothing"));
            // The next argument is taken as the value whatever it looks like: "--scene --store"
            // names a scene "--store" and leaves the store flag unset. Advancing i here also keeps
            // the loop from reading the value as an option.
            const std::string_view value = args[++i];
            if (!option.read(value, options)) return badValue(arg, option.allowed, value);
            known = true;
            break;
        }
        // An empty argument ends here as well, since no name in the tables is empty.
        if (!known) return refused(engine::cat("unknown option \"", arg, "\""));
    }
    // Headless and windowed at once, or a bot and a recording both at the controls, cannot be.
    if (options.window && options.headless) return refused("--window: not with --headless");
    if (options.window && !options.screenshot.empty())
        return refused("--window: not with --screenshot (a screenshot is drawn off screen)");
    // Testing autoplay covers --bot too, because its reader sets the flag.
    if (options.autoplay && !options.replay.empty())
        return refused("--replay: not with --autoplay or --bot (the recording holds the controls)");
    if (options.demoAdverts && options.host == HostKind::None)
        return refused("--ads demo: the demo adverts are the desktop host's; not with --host none");
    // The menu's panels are chosen in the menu, which a mission started from the command line skips.
    if (options.menuPanel && options.level) return refused("--menu-panel: not with --level (a mission skips the menu)");
    if (!options.screenshot.empty()) {
        // An empty answer means the file can be written; otherwise the text is the reason and
        // closes the error line.
        if (const std::string why = engine::platform::whyNotWritable(options.screenshot); !why.empty())
            return refused(engine::cat("--screenshot: cannot write \"", options.screenshot.string(), "\": ", why));
    }
    return ParsedOptions{std::move(options), {}};
}

} // namespace app
