#pragma once

#include "engine/core/Settings.h"

#include <string>
#include <string_view>
#include <vector>

/// Booleans and boolean arrays kept in the settings store, in the encodings the game's save
/// files use.
///
/// A bool is the int 1 (true) or 0 (false). A bool array is a string: standard Base64 of
/// 1 byte array type (2 = boolean array), the flag count n as a 32-bit signed little-endian
/// int, then ceil(n/8) bytes of flags, least significant bit first (flag i is bit i%8 of flag
/// byte i/8); unused high bits of the last byte are 0.
namespace game::core {

/// Stores `value` as the int 1 or 0 under `key`. Always returns true.
bool setBool(engine::Settings& settings, std::string_view key, bool value);

/// True exactly when `key` holds the int 1; `fallback` when the key is absent. Any other value,
/// including another int or another type, reads false.
bool getBool(const engine::Settings& settings, std::string_view key, bool fallback);

/// Stores `flags` encoded as a string under `key`. Always returns true.
bool setBoolArray(engine::Settings& settings, std::string_view key, const std::vector<bool>& flags);

/// The array stored under `key`; `defaultSize` copies of `defaultValue` when the key is absent.
/// A present value that cannot be decoded (see decodeBoolArray) gives an empty array.
std::vector<bool> getBoolArray(const engine::Settings& settings, std::string_view key, bool defaultValue,
                               int defaultSize);

/// The stored text for `flags`. Throws std::length_error past 2^31-1 flags, which the format
/// cannot count.
std::string encodeBoolArray(const std::vector<bool>& flags);

/// Decodes stored text. Text that is not Base64, shorter than 5 bytes, with a negative count or
/// a count far beyond its bytes logs "Corrupt preference file for <key>"; a wrong array type
/// logs "<key> is not a boolean array". Both give an empty array. Flags the count claims but
/// the bytes lack read false (up to kMaxUnstoredFlagCount flags in all).
std::vector<bool> decodeBoolArray(std::string_view text, std::string_view key);

/// Largest count accepted when the stored bytes hold fewer flags than the count claims.
inline constexpr int kMaxUnstoredFlagCount = 1'000'000;

} // namespace game::core
