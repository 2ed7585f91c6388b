#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The persistent key-value store everything the game keeps between runs lives in: 32-bit ints,
/// 32-bit floats and strings by case-sensitive key. Reads are served from memory; a write is
/// durable when it returns. A key holds one value; writing another type replaces it. Reading a
/// key stored with another type gives the default. Main thread only.
class Settings {
public:
    virtual ~Settings() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
};

} // namespace engine
