#pragma once

#include <cstdint>

namespace engine {

/// A process-wide serial number that a copy does not share: copying or assigning gives the
/// destination a fresh number. Main thread only.
class UniqueId {
public:
    UniqueId() : m_value(next()) {}
    UniqueId(const UniqueId&) : m_value(next()) {}
    UniqueId& operator=(const UniqueId&) {
        m_value = next();
        return *this;
    }
    std::uint64_t value() const { return m_value; }

private:
    static std::uint64_t next() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
    std::uint64_t m_value;
};

} // namespace engine
