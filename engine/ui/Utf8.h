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

/// True when `text` is well-formed UTF-8 (every sequence the shortest form of a code point).
bool isValidUtf8(std::string_view text);

/// Appends the UTF-8 form of `c`; values that are not code points append U+FFFD.
void appendUtf8(std::string& out, char32_t c);

/// The length of UTF-8 text in 16-bit text units, the unit a typing effect counts in: one
/// per code point of the basic plane, two for one beyond it (U+FFFD for malformed bytes).
std::size_t utf16Length(std::string_view text);
/// The UTF-8 text of the first `units` 16-bit units of `text`. A character whose two units
/// are cut apart is left out until both are counted, so a prefix is always valid text.
std::string utf16Prefix(std::string_view text, std::size_t units);

} // namespace engine::ui
