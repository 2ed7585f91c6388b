#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// The code point that stands in for bytes that are not valid UTF-8.
constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes UTF-8 text into code points. Every malformed sequence (a stray continuation byte,
/// a truncated sequence, an overlong form, a surrogate, a value past U+10FFFF) becomes one
/// U+FFFD and decoding resumes at the next byte that can start a sequence. Never fails.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);
std::vector<char32_t> decodeUtf8(std::string_view text);

/// Appends the UTF-8 form of `c`; values that are not code points append U+FFFD.
void appendUtf8(std::string& out, char32_t c);

} // namespace engine::ui
