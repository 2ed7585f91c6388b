#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Decodes the UTF-8 sequence at the start of `text` into `code` and returns its length (1 to
/// 4), or 0 when `text` is empty or does not start with well-formed UTF-8: a stray or missing
/// continuation byte, an overlong form, a UTF-16 surrogate or a code point past U+10FFFF.
std::size_t decodeUtf8Sequence(std::string_view text, char32_t& code);

} // namespace engine
