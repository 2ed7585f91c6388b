#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, EveryMessageIsOneLineOfValidUtf8) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text stays", "plain text stays"},
        // SQLite and parsers answer in several lines; each problem is still one log line.
        {"database disk image is malformed\nwhile reading \"settings\"\n",
         "database disk image is malformed / while reading \"settings\""},
        {"first\r\n   second\n\nthird", "first / second / third"},
        {"\nleading break", "leading break"},
        {"a\tb", "a b"},
        // Well-formed UTF-8 passes untouched: the game's Chinese texts, a 4-byte character.
        {"\xe7\x8b\x99\xe5\x87\xbb \xf0\x9f\x8e\xaf", "\xe7\x8b\x99\xe5\x87\xbb \xf0\x9f\x8e\xaf"},
        // Bytes copied from a broken file are shown.
        {"name \"\xff\xfe\"", "name \"\\xff\\xfe\""},
        {"cut \xe7\x8b", "cut \\xe7\\x8b"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past the last code point \xf4\x90\x80\x80", "past the last code point \\xf4\\x90\\x80\\x80"},
        {"lone continuation \x80x", "lone continuation \\x80x"},
        // Control bytes a terminal would act on.
        {"bell \x07 escape \x1b[31m red", "bell \\x07 escape \\x1b[31m red"},
        {std::string("nul \0 byte", 10), "nul \\x00 byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::log::oneLine(c.in), c.out) << c.in;
}

TEST(Log, CapturesRecordTheLineAsWritten) {
    engine::log::setPrinting(false);
    engine::log::Capture capture;
    engine::log::error("bad file \"\xff\"\nsecond line");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "bad file \"\\xff\" / second line");
    EXPECT_EQ(capture.lines()[0].level, engine::log::Level::Error);
}

} // namespace
