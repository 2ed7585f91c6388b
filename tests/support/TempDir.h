#pragma once

#include <filesystem>
#include <string>

namespace test {

/// A fresh folder for one test, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

/// Path of a file under tests/fixtures.
std::filesystem::path fixturePath(const std::string& relative);

} // namespace test
