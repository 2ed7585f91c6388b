#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

/// The writes the settings_writer helper makes, numbered in the order it makes them. The crash
/// test rebuilds the same writes from the numbers the helper reports, so both sides share this.
namespace test::settings_writer {

using Value = std::variant<std::int32_t, float, std::string>;

struct PlannedWrite {
    std::string key;
    Value value;
};

/// Key written by every fourth write, always with its write number: an overwritten row.
inline constexpr const char* kCounterKey = "counter";

inline std::uint32_t mix(std::uint64_t n) {
    n ^= n >> 33;
    n *= 0xff51afd7ed558ccdull;
    n ^= n >> 33;
    return static_cast<std::uint32_t>(n);
}

/// Write number `n`: fresh keys of each type (strings up to several pages long, floats with
/// arbitrary bit patterns, NaNs included) and the shared counter.
inline PlannedWrite plannedWrite(std::uint64_t n) {
    const std::string id = std::to_string(n);
    switch (n % 4) {
    case 0: return {"int/" + id, static_cast<std::int32_t>(mix(n))};
    case 1: return {"float/" + id, std::bit_cast<float>(mix(n))};
    case 2: {
        std::string text(mix(n) % 6000, ' ');
        for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (n + i) % 26);
        return {"text/" + id, id + ":" + text};
    }
    default: return {kCounterKey, static_cast<std::int32_t>(n)};
    }
}

} // namespace test::settings_writer
