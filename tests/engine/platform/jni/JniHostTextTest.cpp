#include "engine/platform/jni/Utf16.h"
#include "tests/engine/platform/jni/JavaTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::platform::utf16ToUtf8;
using engine::platform::utf8ToUtf16;
using testing::ElementsAre;

namespace test {
namespace {

struct Text {
    std::string utf8;
    const char* javaUnits; // as the Java side reports them
};

// Chinese, characters outside the basic plane and the edges of the encodings.
const std::vector<Text>& texts() {
    static const std::vector<Text> table = {
        {"", ""},
        {"plain", "plain"},
        {"瞄准镜", "\\u7784\\u51c6\\u955c"},
        {"🎮", "\\ud83c\\udfae"},
        {"得分 🎮×3 é", "\\u5f97\\u5206 \\ud83c\\udfae\\u00d73 \\u00e9"},
        {"\xEF\xBF\xBF", "\\uffff"},            // the last character of the basic plane
        {"\xF0\x90\x80\x80", "\\ud800\\udc00"}, // the first past it
        {"\xF4\x8F\xBF\xBF", "\\udbff\\udfff"}, // the last there is
        {std::string("a\0b", 3), "a\\u0000b"},  // modified UTF-8 would write this NUL as two bytes
    };
    return table;
}

TEST_F(JniHostTest, ChineseAndCharactersPastTheBasicPlaneSurviveBothWays) {
    std::vector<std::string> expected;
    for (const Text& text : texts()) {
        ASSERT_TRUE(bridge->callStatic(kTestBridge, "androidToast", {text.utf8}));
        ASSERT_TRUE(bridge->callStatic(kTestBridge, "echo", {text.utf8}));
        expected.push_back(engine::cat("androidToast(\"", text.javaUnits, "\")"));
    }
    frames(1);
    // Into Java: exactly these UTF-16 units.
    EXPECT_THAT(recorder->calls, testing::ElementsAreArray(expected));
    // And back: the same UTF-8.
    ASSERT_EQ(recorder->echoes.size(), texts().size());
    for (std::size_t i = 0; i < texts().size(); ++i) EXPECT_EQ(recorder->echoes[i], texts()[i].utf8) << i;
}

TEST_F(JniHostTest, LoneSurrogatesFromJavaArriveAsReplacementCharacters) {
    ASSERT_TRUE(bridge->callStatic(kTestBridge, "sendLoneSurrogates"));
    frames(1);
    ASSERT_EQ(listener->data.size(), 2u);
    EXPECT_EQ(listener->data[0].text,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
    EXPECT_EQ(listener->data[1].text, "瞄准 🎮");
}

TEST_F(JniHostTest, BytesThatAreNotUtf8ReachJavaAsReplacementCharactersWithAWarning) {
    ASSERT_TRUE(bridge->callStatic(kTestBridge, "slts", {12, std::string("ok\xFF\xC3(\xED\xA0\x80!")}));
    EXPECT_EQ(headless.log().count("host: slts: argument 2 was not UTF-8; bad bytes were replaced"), 1);
    frames(1);
    EXPECT_THAT(recorder->calls, ElementsAre("slts(12,\"ok\\ufffd\\ufffd(\\ufffd\\ufffd\\ufffd!\")"));
}

struct Utf8Case {
    std::string in;
    std::u16string out;
    bool repaired;
};

TEST(Utf16, Utf8BecomesUtf16WithEachBadByteReplaced) {
    const std::vector<Utf8Case> cases = {
        {"", u"", false},
        {"abc", u"abc", false},
        {"\xC3\xA9", u"\u00e9", false},
        {"瞄", u"\u7784", false},
        {"🎮", u"\xd83c\xdfae", false},
        {"\x80", u"\xfffd", true},                               // a stray continuation byte
        {"\xC0\xAF", u"\xfffd\xfffd", true},                     // an overlong '/'
        {"\xE0\x80\xAF", u"\xfffd\xfffd\xfffd", true},           // overlong in three bytes
        {"\xED\xA0\x80", u"\xfffd\xfffd\xfffd", true},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd", true}, // past U+10FFFF
        {"\xE7\x9E", u"\xfffd\xfffd", true},                     // cut short at the end
        {"\xE7\x9E"
         "a",
         u"\xfffd\xfffd"
         "a",
         true}, // cut short before ASCII
        {"\xFF\xFE", u"\xfffd\xfffd", true},
    };
    std::u16string out = u"left over";
    for (const Utf8Case& c : cases) {
        bool repaired = !c.repaired;
        utf8ToUtf16(c.in, out, repaired);
        EXPECT_EQ(out, c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(repaired, c.repaired) << testing::PrintToString(c.in);
    }
}

TEST(Utf16, Utf16BecomesUtf8WithLoneSurrogatesReplaced) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"", ""},
        {u"a\u00e9\u7784", "a\xC3\xA9瞄"},
        {u"\xd83c\xdfae", "🎮"},
        {u"\xd83c", "\xEF\xBF\xBD"}, // a high surrogate at the end
        {u"\xd83c"
         "a",
         "\xEF\xBF\xBD"
         "a"},                                         // followed by no low one
        {u"\xdfae\xd83c", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // the pair the wrong way round
        {u"\xd83c\xd83c\xdfae", "\xEF\xBF\xBD🎮"},      // a lone high one before a pair
        {std::u16string(u"\0", 1), std::string("\0", 1)},
    };
    std::string out = "left over";
    for (const auto& [in, expected] : cases) {
        bool repaired = false;
        utf16ToUtf8(in, out, repaired);
        EXPECT_EQ(out, expected);
        EXPECT_EQ(repaired, expected.find("\xEF\xBF\xBD") != std::string::npos);
    }
    // Everything that is sound goes there and back unchanged.
    for (char32_t code : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::u16string units;
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        bool repaired = false;
        std::string utf8;
        utf16ToUtf8(units, utf8, repaired);
        std::u16string back;
        utf8ToUtf16(utf8, back, repaired);
        EXPECT_EQ(back, units) << static_cast<unsigned>(code);
        EXPECT_FALSE(repaired);
    }
}

} // namespace
} // namespace test
