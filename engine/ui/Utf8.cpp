/*
 * Turns UTF-8 text into code points and back, and measures or cuts it in UTF-16 units. The
 * validity check, the length and the prefix all go through decodeUtf8, so they agree on what
 * counts as one malformed sequence. No state is kept between calls.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {
bool isContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }
} // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    // A code point takes at least one byte, so the byte count is an upper limit and the loop below
    // never reallocates.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80u) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
        // rejected as an overlong form.
        char32_t minimum = 0;
        if ((b & 0xE0u) == 0xC0u) {
            length = 2;
            c = b & 0x1Fu;
            minimum = 0x80;
        } else if ((b & 0xF0u) == 0xE0u) {
            length = 3;
            c = b & 0x0Fu;
            minimum = 0x800;
        } else if ((b & 0xF8u) == 0xF0u) {
            length = 4;
            c = b & 0x07u;
            minimum = 0x10000;
        }
        if (length == 0) { // continuation byte or 0xF8..0xFF where a sequence should start
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        int taken = 1;
        while (taken < length && i + static_cast<std::size_t>(taken) < n && isContinuation(p[i + taken])) {
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (p[i + taken] & 0x3Fu);
            ++taken;
        }
        // A short sequence is one error; its continuation bytes are consumed with it so the
        // next character starts cleanly.
        if (taken < length || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            out.push_back(kReplacementChar);
        else
            out.push_back(c);
        // taken is at least 1, so the loop moves on even when the lead byte stands alone.
        i += static_cast<std::size_t>(taken);
    }
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    decodeUtf8(text, out);
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // The replacement happens before the length is chosen, so a surrogate such as 0xD800 is
    // written as the three bytes of U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isValidUtf8(std::string_view text) {
    // Malformed bytes decode to U+FFFD, whose encoding differs from them, so a round trip that
    // gives the text back exactly means there were none.
    std::string again;
    again.reserve(text.size());
    for (char32_t c : decodeUtf8(text)) appendUtf8(again, c);
    return again == text;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t c : decodeUtf8(text)) units += c >= 0x10000 ? 2 : 1;
    return units;
}

std::string utf16Prefix(std::string_view text, std::size_t units) {
    std::string out;
    std::size_t used = 0;
    for (char32_t c : decodeUtf8(text)) {
        // The units are added before the test, so a pair that only half fits is dropped whole.
        // With "a" followed by U+1F600 and units = 2, used goes 1, then 3, and the result is "a".
        used += c >= 0x10000 ? 2 : 1;
        if (used > units) break;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace engine::ui
