#pragma once

#include "engine/core/Settings.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::platform {

/// The settings store on disk: one SQLite file holding every value the game keeps between runs.
///
/// Reads come from a memory copy loaded at open. Each write goes to memory and is committed to
/// the file (write-ahead log, synchronous=NORMAL) before the call returns, so a process killed
/// at any moment keeps every write that returned; only an operating-system crash or power loss
/// can drop the last writes, and the file stays consistent even then. A write that cannot reach
/// the file logs an error naming the file; the value stays in memory and is written again with
/// the next write that succeeds. A stored row that cannot be read (a value of the wrong kind)
/// is skipped at open with an error naming the file and key; the other values load.
///
/// Types: a key holds one value. Writing a key with another type replaces the value and its
/// type; reading a key with the wrong getter gives that getter's fallback. Floats come back
/// bit for bit (negative zero, NaN payloads and subnormals included). Keys are compared byte by
/// byte, so "Level" and "level" are different keys.
///
/// Main thread only.
class SettingsStore final : public engine::Settings {
public:
    /// Opens (or creates) the store at `file`, creating its folder if needed.
    ///
    /// A file that is not a settings store of this game (not SQLite, damaged, another
    /// program's database, a folder, ...) is never overwritten: it is renamed, together with its
    /// -wal/-shm/-journal side files, to `<name>.corrupt-YYYYMMDD-HHMMSS` (UTC; ".2", ".3", ...
    /// added when that name is taken) in the same folder, one error line names the file, the
    /// reason and the new name, and a fresh store is started. When no file can be used at all
    /// the store lives in memory only, with an error logged, so the game still starts.
    /// Never returns null.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file);

    /// SQLite's own check of the file at `file` ("ok" for a sound file, else its findings in one
    /// line, or why the file could not be opened). Changes nothing: no checkpoint on close. For
    /// the tests and tools that kill the game and look at what it left.
    static std::string integrityCheck(const std::filesystem::path& file);

    ~SettingsStore() override;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const override;
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;

    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    /// The file this store was opened for (also when it fell back to memory).
    const std::filesystem::path& file() const { return m_file; }
    /// False when the store could not use its file and keeps values in memory only.
    bool isPersistent() const { return m_db != nullptr; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    SettingsStore(std::filesystem::path file, sqlite3* db, Values values);

    void write(std::string_view key, Value value);
    /// Both return the database's error message when the value did not reach the file.
    std::optional<std::string> persist(std::string_view key, const Value& value);
    std::optional<std::string> persistWithUnsaved(std::string_view key, const Value& value);

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;           ///< Owned; null when the store lives in memory only.
    sqlite3_stmt* m_upsert = nullptr;  ///< Owned; reused by every write.
    Values m_values;
    /// Keys whose latest value failed to reach the file; retried with the next write.
    std::set<std::string, std::less<>> m_unsaved;
};

} // namespace engine::platform
