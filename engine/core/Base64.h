#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string encodeBase64(std::span<const std::uint8_t> bytes);
/// Decodes standard Base64 with padding; empty when the text is not valid Base64 (wrong
/// length, a character outside the alphabet or misplaced padding). Bits that padding drops
/// are ignored, as common decoders do.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

} // namespace engine
