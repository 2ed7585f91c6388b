#include "engine/core/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Vector {
    Bytes bytes;
    std::string text;
};

// RFC 4648 section 10, plus bytes that reach both ends of the alphabet ('+', '/', 'A').
const std::vector<Vector> kVectors = {
    {bytesOf(""), ""},
    {bytesOf("f"), "Zg=="},
    {bytesOf("fo"), "Zm8="},
    {bytesOf("foo"), "Zm9v"},
    {bytesOf("foob"), "Zm9vYg=="},
    {bytesOf("fooba"), "Zm9vYmE="},
    {bytesOf("foobar"), "Zm9vYmFy"},
    {{0xFB, 0xFF, 0xBF}, "+/+/"},
    {{0xFF, 0xFF, 0xFF}, "////"},
    {{0x00, 0x00, 0x00}, "AAAA"},
    {{0x00}, "AA=="},
    {{0xFF, 0xFF}, "//8="},
    {{0x02, 0x24, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, "AiQAAAABAAAAAA=="},
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
    for (const auto& [bytes, text] : kVectors) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::encodeBase64(bytes), text);
        const auto decoded = engine::decodeBase64(text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (std::size_t size : {256u, 255u, 254u}) {
        const Bytes bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
        const std::string text = engine::encodeBase64(bytes);
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(engine::decodeBase64(text), bytes);
    }
}

TEST(Base64, IgnoresBitsThatPaddingDrops) {
    // "Zh==" carries a non-zero bit below the one byte it encodes; it still reads as "f".
    EXPECT_EQ(engine::decodeBase64("Zh=="), bytesOf("f"));
    EXPECT_EQ(engine::decodeBase64("Zm9="), bytesOf("fo"));
}

TEST(Base64, RejectsInvalidText) {
    const std::vector<std::string> invalid = {
        "Z",           // wrong length
        "Zg",          // unpadded
        "Zg=",         // short padding
        "Zm9vY",       // one past a group
        "Zm9v\n",      // trailing line break
        "Zm\n9",       // line break inside a group
        "Zm 9",        // space
        " Zm9",        // leading space
        "Zm9-",        // URL-safe alphabet
        "Zm9_",        // URL-safe alphabet
        "Zm9.",        // not in any alphabet
        "Zm9\x80",     // high byte
        std::string("Zm9\0", 4), // NUL
        "Z===",        // padding in the second place
        "====",        // padding only
        "Zg=a",        // data after padding
        "Z=g=",        // padding then data
        "Zg==Zm9v",    // padding in the middle
        "Zm8=Zm8=",    // padding in a group that is not the last
    };
    for (const std::string& text : invalid) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(engine::decodeBase64(text).has_value());
    }
}

} // namespace
