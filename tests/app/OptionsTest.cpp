/*
 * Checks how app::parseOptions turns command-line words into either a set of options or one line
 * of error text. The parse() helper hands over each list directly, without a program name in
 * front, and no host is started. A refused list leaves `options` empty and fills `error`, which
 * the tests compare word for word, so a change to a message or a range in the parser needs the
 * same change here. Wrong lists, good lists and screenshot paths are tested apart; the last of
 * these also needs real folders on disk.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The views do not own their text, so strings a test passes in, such as the screenshot paths, must
// outlive the call.
app::ParsedOptions parse(std::vector<std::string_view> args) { return app::parseOptions(args); }

// Many rows sit just outside a range, such as 0 for missions 1..36 or 5 for panels 0..4. "3x" must
// not be read as 3, and a seed of "-1" must not wrap round to the largest unsigned value. The last
// rows pair options that are each good alone but clash together.
TEST(Options, EveryWrongArgumentIsNamedWithWhatItTakes) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--level", "abc"}, "sniper: --level: expected a mission 1..36, got \"abc\""},
        {{"--level", "99"}, "sniper: --level: expected a mission 1..36, got \"99\""},
        {{"--level", "0"}, "sniper: --level: expected a mission 1..36, got \"0\""},
        {{"--level", "3x"}, "sniper: --level: expected a mission 1..36, got \"3x\""},
        {{"--frames", "-5"}, "sniper: --frames: expected a number of frames 1 or more, got \"-5\""},
        {{"--rifle", "9"}, "sniper: --rifle: expected a rifle of the store 0..4, got \"9\""},
        {{"--max-fps", "-1"}, "sniper: --max-fps: expected a frame rate 1..10000, or 0 for no cap, got \"-1\""},
        {{"--menu-panel", "5"},
         "sniper: --menu-panel: expected a menu panel 0..4 (main, levels, store, loading, settings), got \"5\""},
        {{"--seed", "x"}, "sniper: --seed: expected a whole number 0..18446744073709551615, got \"x\""},
        {{"--seed", "-1"}, "sniper: --seed: expected a whole number 0..18446744073709551615, got \"-1\""},
        {{"--width", "0"}, "sniper: --width: expected a width in pixels 1..8192, got \"0\""},
        {{"--height", "99999"}, "sniper: --height: expected a height in pixels 1..8192, got \"99999\""},
        {{"--host", "phone"}, "sniper: --host: expected desktop or none, got \"phone\""},
        {{"--ad-type", "4"}, "sniper: --ad-type: expected an ad type 0..3 (0: no adverts), got \"4\""},
        {{"--language", "fr"}, "sniper: --language: expected zh or en (or their codes 1 and 0), got \"fr\""},
        {{"--ads", "on"}, "sniper: --ads: expected demo or off, got \"on\""},
        {{"--bot", "slow"}, "sniper: --bot: expected quick or human, got \"slow\""},
        {{"--rate-url", "file:///etc/passwd"},
         "sniper: --rate-url: expected an http or https address, got \"file:///etc/passwd\""},
        {{"--scene", ""}, "sniper: --scene: expected a scene file (or ads, the advert test scene), got \"\""},
        // A missing value names the option, even after good ones.
        {{"--level", "3", "--frames"}, "sniper: --frames: expected a number of frames 1 or more, got nothing"},
        {{"--replay"}, "sniper: --replay: expected a recorded input file, got nothing"},
        {{"--fast"}, "sniper: unknown option \"--fast\""},
        {{"12"}, "sniper: unknown option \"12\""},
        {{"--window", "--headless"}, "sniper: --window: not with --headless"},
        {{"--window", "--screenshot", "a.png"},
         "sniper: --window: not with --screenshot (a screenshot is drawn off screen)"},
        {{"--bot", "human", "--replay", "a.json"},
         "sniper: --replay: not with --autoplay or --bot (the recording holds the controls)"},
        {{"--host", "none", "--ads", "demo"},
         "sniper: --ads demo: the demo adverts are the desktop host's; not with --host none"},
    };
    for (const Case& c : cases) {
        const app::ParsedOptions parsed = parse(c.args);
        // The expected message is printed on failure because it tells which row of the table went
        // wrong.
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

// Several values are the last ones allowed, such as mission 36, rifle 4, height 8192 and ad type
// 3, so a limit set one too low shows up here.
TEST(Options, GoodArgumentsAreRead) {
    const app::ParsedOptions parsed = parse({"--level",    "36",
                                             "--rifle",    "4",
                                             "--frames",   "7",
                                             "--max-fps",  "0",
                                             "--seed",     "18446744073709551615",
                                             "--width",    "640",
                                             "--height",   "8192",
                                             "--host",     "none",
                                             "--ad-type",  "3",
                                             "--language", "zh",
                                             "--bot",      "human",
                                             "--more-url", "https://example.org/x",
                                             "--headless"});
    // Stops the test here when parsing failed, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const app::Options& o = *parsed.options;
    EXPECT_EQ(o.level, 36);
    EXPECT_EQ(o.rifle, 4);
    EXPECT_EQ(o.maxFrames, 7);
    // A given 0 means no cap and is stored as a value; without the option, maxFps stays empty, as
    // checked further down.
    EXPECT_EQ(o.maxFps, 0);
    // This is 2^64 - 1, which fits neither a signed 64-bit integer nor a double exactly, so the
    // seed has to be read as unsigned throughout.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 8192);
    EXPECT_EQ(o.host, app::HostKind::None);
    EXPECT_EQ(o.adType, 3);
    EXPECT_EQ(o.language, app::kHostLanguageChinese);
    EXPECT_TRUE(o.autoplay) << "choosing the bot's pace means the bot plays";
    EXPECT_EQ(o.pages.moreUrl, "https://example.org/x");
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.window);

    // An empty command line is valid: the level and frame rate stay unset, while the seed has a
    // fixed default of 1.
    const app::ParsedOptions none = parse({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->level);
    EXPECT_FALSE(none.options->maxFps) << "the game's own frame rate";
    EXPECT_EQ(none.options->seed, 1u);
}

TEST(Options, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
    // The folder named by SNIPER_TEST_TMP is used when that variable is set, otherwise the
    // system's temporary folder.
    const auto folder = std::filesystem::path(std::getenv("SNIPER_TEST_TMP") ? std::getenv("SNIPER_TEST_TMP")
                                                                             : std::filesystem::temp_directory_path()) /
                        "options-screenshot";
    // Does not fail when the folder is left from an earlier run. "no-such-folder" below it is
    // never created, which is what the first case relies on.
    std::filesystem::create_directories(folder);
    const std::string missing = (folder / "no-such-folder" / "shot.png").string();
    const std::string isFolder = folder.string();
    const std::string good = (folder / "shot.png").string();

    const app::ParsedOptions noFolder = parse({"--screenshot", missing, "--frames", "2"});
    EXPECT_FALSE(noFolder.options);
    EXPECT_EQ(noFolder.error, "sniper: --screenshot: cannot write \"" + missing + "\": its folder \"" +
                                  (folder / "no-such-folder").string() + "\" does not exist");
    // Here the path exists but is a folder, so the reason given differs from that of a missing
    // parent folder.
    const app::ParsedOptions folderGiven = parse({"--screenshot", isFolder});
    EXPECT_FALSE(folderGiven.options);
    EXPECT_EQ(folderGiven.error, "sniper: --screenshot: cannot write \"" + isFolder + "\": is a folder");

    const app::ParsedOptions fine = parse({"--screenshot", good});
    ASSERT_TRUE(fine.options) << fine.error;
    EXPECT_EQ(fine.options->screenshot, good);
    EXPECT_FALSE(std::filesystem::exists(good)) << "checking the path writes nothing";
}

} // namespace
