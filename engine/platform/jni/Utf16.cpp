#include "engine/platform/jni/Utf16.h"

#include "engine/core/Utf8.h"

namespace engine::platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Writes `code` at `out` and returns the end of what it wrote (one to four bytes).
char* writeUtf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}
} // namespace

// Both conversions write into storage sized for the longest result and trim it after: host
// texts may be a megabyte long, and a character-by-character append costs several times more.

void utf8ToUtf16(std::string_view text, std::u16string& out, bool& repaired) {
    out.resize(text.size()); // never more units than bytes
    char16_t* const begin = out.data();
    char16_t* at = begin;
    repaired = false;
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        if (lead < 0x80) {
            *at++ = lead;
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const std::size_t length = decodeUtf8Sequence(text, code);
        if (length == 0) {
            *at++ = static_cast<char16_t>(kReplacement);
            repaired = true;
            text.remove_prefix(1);
            continue;
        }
        if (code < 0x10000) {
            *at++ = static_cast<char16_t>(code);
        } else {
            code -= 0x10000;
            *at++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *at++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        text.remove_prefix(length);
    }
    out.resize(static_cast<std::size_t>(at - begin));
}

void utf16ToUtf8(std::u16string_view text, std::string& out, bool& repaired) {
    out.resize(text.size() * 3); // a unit gives at most three bytes, a pair four
    char* const begin = out.data();
    char* at = begin;
    repaired = false;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char32_t unit = text[i];
        if (unit < 0x80) {
            *at++ = static_cast<char>(unit);
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            at = writeUtf8(at, unit);
        } else if (unit <= 0xDBFF && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            at = writeUtf8(at, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            at = writeUtf8(at, kReplacement);
            repaired = true;
        }
    }
    out.resize(static_cast<std::size_t>(at - begin));
}

} // namespace engine::platform
