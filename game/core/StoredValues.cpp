#include "game/core/StoredValues.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace game::core {

namespace {

constexpr std::uint8_t kBooleanArrayType = 2;
constexpr std::size_t kHeaderSize = 5;

std::vector<bool> corrupt(std::string_view key) {
    engine::log::error(engine::cat("Corrupt preference file for ", key));
    return {};
}

} // namespace

bool setBool(engine::Settings& settings, std::string_view key, bool value) {
    settings.setInt(key, value ? 1 : 0);
    return true;
}

bool getBool(const engine::Settings& settings, std::string_view key, bool fallback) {
    if (!settings.hasKey(key)) return fallback;
    return settings.getInt(key, 0) == 1;
}

bool setBoolArray(engine::Settings& settings, std::string_view key, const std::vector<bool>& flags) {
    settings.setString(key, encodeBoolArray(flags));
    return true;
}

std::vector<bool> getBoolArray(const engine::Settings& settings, std::string_view key, bool defaultValue,
                               int defaultSize) {
    if (!settings.hasKey(key)) return std::vector<bool>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    // A key holding another type reads as the empty string, which decodes as corrupt.
    return decodeBoolArray(settings.getString(key), key);
}

std::string encodeBoolArray(const std::vector<bool>& flags) {
    if (flags.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("a stored bool array holds at most 2^31-1 flags");
    }
    const auto count = static_cast<std::uint32_t>(flags.size());
    std::vector<std::uint8_t> bytes(kHeaderSize + (flags.size() + 7) / 8, 0);
    bytes[0] = kBooleanArrayType;
    // Byte by byte so the file reads the same on every processor.
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) bytes[kHeaderSize + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return engine::encodeBase64(bytes);
}

std::vector<bool> decodeBoolArray(std::string_view text, std::string_view key) {
    const auto decoded = engine::decodeBase64(text);
    if (!decoded || decoded->size() < kHeaderSize) return corrupt(key);
    const std::vector<std::uint8_t>& bytes = *decoded;
    if (bytes[0] != kBooleanArrayType) {
        engine::log::error(engine::cat(key, " is not a boolean array"));
        return {};
    }
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(bytes[1 + i]) << (8 * i);
    const auto count = static_cast<std::int32_t>(raw);
    if (count < 0) return corrupt(key);

    // Flags past the stored bytes read false, but a damaged count must not make us allocate
    // gigabytes: beyond what the bytes hold, only counts up to a bound no save ever reaches are
    // believed.
    const std::size_t storedFlags = (bytes.size() - kHeaderSize) * 8;
    const auto n = static_cast<std::size_t>(count);
    if (n > storedFlags && count > kMaxUnstoredFlagCount) return corrupt(key);

    std::vector<bool> flags(n, false);
    const std::size_t readable = std::min(n, storedFlags);
    for (std::size_t i = 0; i < readable; ++i) flags[i] = (bytes[kHeaderSize + i / 8] >> (i % 8)) & 1u;
    return flags;
}

} // namespace game::core
