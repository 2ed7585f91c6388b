#include "engine/platform/SettingsStore.h"

#include "engine/platform/SetAside.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <optional>
#include <system_error>
#include <utility>

namespace engine::platform {

namespace {

// Marks the file as ours, so another program's SQLite database is recognised and not adopted.
constexpr int kApplicationId = 0x534E5052; // "SNPR"
// Layout of the `settings` table; a file with any other version is not read.
constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's short write, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 250;

// Stored in the `kind` column; never renumber, files on players' phones carry these.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

using ValueMap = std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a file could not be used, and whether that is the file's fault.
struct Failure {
    enum class Cause {
        // Something around the file (a lock, a full disk, permissions): the file may be fine and
        // is left exactly where it is.
        Blocked,
        // The file's content or nature: it is set aside so a fresh store can take its place.
        Unusable,
    };
    Cause cause;
    std::string reason;
};

struct Opened {
    Database db;
    ValueMap values;
};

Failure sqliteFailure(sqlite3* db, int rc, std::string_view doing) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    // A failing read or write says nothing about the content; the file may be whole.
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
        return {Failure::Cause::Blocked, cat(doing, ": ", sqlite3_errmsg(db))};
    default:
        return {Failure::Cause::Unusable, cat(doing, ": ", sqlite3_errmsg(db))};
    }
}

std::optional<Failure> execute(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(db, rc, sql);
    return std::nullopt;
}

std::optional<Failure> prepare(sqlite3* db, const char* sql, Statement& out, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) return sqliteFailure(db, rc, sql);
    return std::nullopt;
}

// Runs a query that yields one integer (a pragma, a count).
std::optional<Failure> queryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement statement;
    if (auto failure = prepare(db, sql, statement)) return failure;
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteFailure(db, rc, sql);
    out = sqlite3_column_int64(statement.get(), 0);
    return std::nullopt;
}

std::optional<Failure> checkIntegrity(sqlite3* db) {
    Statement statement;
    if (auto failure = prepare(db, "PRAGMA quick_check", statement)) return failure;
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return sqliteFailure(db, rc, "integrity check");
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const std::string verdict = text ? text : "";
    if (verdict != "ok") return Failure{Failure::Cause::Unusable, cat("integrity check failed: ", verdict)};
    return std::nullopt;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// A row that cannot be read is skipped with a log line rather than costing the player every
// other value in the file; the row stays in the file until its key is written again.
std::optional<Failure> loadValues(sqlite3* db, const std::filesystem::path& file, ValueMap& values) {
    Statement statement;
    if (auto failure = prepare(db, "SELECT key, kind, value FROM settings", statement)) return failure;
    auto skip = [&](std::string_view key, std::string_view what) {
        log::error(cat("Settings file ", file.string(), ": the value of \"", key, "\" ", what, "; it is ignored"));
    };
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) return sqliteFailure(db, rc, "reading the values");
        sqlite3_stmt* row = statement.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            log::error(cat("Settings file ", file.string(), ": a key that is not text is ignored"));
            continue;
        }
        std::string key = columnText(row, 0);
        const int valueType = sqlite3_column_type(row, 2);
        const std::int64_t number = sqlite3_column_int64(row, 2);
        switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
        case Kind::Int:
            if (valueType != SQLITE_INTEGER || number < INT32_MIN || number > INT32_MAX) {
                skip(key, "is not a 32-bit integer");
                break;
            }
            values.emplace(std::move(key), static_cast<std::int32_t>(number));
            break;
        case Kind::Float:
            if (valueType != SQLITE_INTEGER || number < 0 || number > UINT32_MAX) {
                skip(key, "is not a 32-bit float pattern");
                break;
            }
            values.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
            break;
        case Kind::String:
            if (valueType != SQLITE_TEXT) {
                skip(key, "is not text");
                break;
            }
            values.emplace(std::move(key), columnText(row, 2));
            break;
        default:
            skip(key, cat("has unknown kind ", sqlite3_column_int(row, 1)));
            break;
        }
    }
}

std::optional<Failure> createSchema(sqlite3* db) {
    // One transaction, so a process killed while creating the file leaves either an empty
    // database (taken as new next time) or a complete one, never a half-made store.
    return execute(db,
                   "BEGIN IMMEDIATE;"
                   "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                   " WITHOUT ROWID;"
                   "PRAGMA application_id = 1397641298;" // kApplicationId
                   "PRAGMA user_version = 1;"            // kSchemaVersion
                   "COMMIT;");
}
static_assert(kApplicationId == 1397641298 && kSchemaVersion == 1, "keep createSchema's SQL in step");

// Decides whether the open database is our store, a new empty file, or something else.
std::optional<Failure> inspect(sqlite3* db, const std::filesystem::path& file, ValueMap& values) {
    if (auto failure = checkIntegrity(db)) return failure;
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if (auto failure = queryInt(db, "PRAGMA application_id", applicationId)) return failure;
    if (auto failure = queryInt(db, "PRAGMA user_version", version)) return failure;
    if (auto failure = queryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) return failure;

    // Nothing in it: a brand-new file, or one whose creation was cut short.
    if (applicationId == 0 && version == 0 && objects == 0) return createSchema(db);
    if (applicationId != kApplicationId) {
        return Failure{Failure::Cause::Unusable, cat("not a settings file of this game (application id ",
                                                     applicationId, ")")};
    }
    if (version != kSchemaVersion) {
        return Failure{Failure::Cause::Unusable, cat("settings layout version ", version,
                                                     " is not one this build can read")};
    }
    return loadValues(db, file, values);
}

std::optional<Failure> configure(sqlite3* db) {
    // Durability: every write is its own transaction and is in the write-ahead log when the call
    // returns. With synchronous=NORMAL the log is written but not fsynced per commit, so the
    // data sits in the OS page cache: a killed or crashed game (the common case on phones: the
    // system reclaims it, the player swipes it away) loses nothing. Only an OS crash or power
    // loss can drop the last commits before a checkpoint, and WAL keeps the file consistent
    // even then. synchronous=FULL would cover that too, but an fsync per write costs far more
    // than the budget of a write made in the middle of play.
    Statement mode;
    if (auto failure = prepare(db, "PRAGMA journal_mode = WAL", mode)) return failure;
    if (const int rc = sqlite3_step(mode.get()); rc != SQLITE_ROW) return sqliteFailure(db, rc, "journal mode");
    return execute(db, "PRAGMA synchronous = NORMAL");
}

std::variant<Opened, Failure> openDatabase(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                       SQLITE_OPEN_EXRESCODE,
                                   nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) return sqliteFailure(db.get(), rc, "cannot open");
    // Looking at a file must not change it: a foreign or damaged file is set aside as it was,
    // so no checkpoint may fold its log into it when this connection closes.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (sqlite3_db_readonly(db.get(), "main") == 1) return Failure{Failure::Cause::Blocked, "the file is read-only"};

    Opened opened{std::move(db), {}};
    if (auto failure = inspect(opened.db.get(), file, opened.values)) return *failure;
    if (auto failure = configure(opened.db.get())) return *failure;
    sqlite3_db_config(opened.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opened;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file, sqlite3* db, Values values)
    : m_file(std::move(file)), m_db(db), m_values(std::move(values)) {
    if (!m_db) return;
    // INSERT OR REPLACE would delete and re-insert the row; the upsert updates it in place.
    const char* sql = "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"
                      " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK) {
        log::error(cat("Settings file ", m_file.string(), " cannot be written (", sqlite3_errmsg(m_db),
                       "); settings are kept in memory only this session"));
        sqlite3_finalize(m_upsert);
        m_upsert = nullptr;
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

SettingsStore::~SettingsStore() {
    sqlite3_finalize(m_upsert);
    if (m_db && sqlite3_close(m_db) != SQLITE_OK) {
        log::error(cat("Settings file ", m_file.string(), " did not close cleanly: ", sqlite3_errmsg(m_db)));
    }
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto inMemory = [&](std::string_view message) {
        log::error(message);
        return std::unique_ptr<SettingsStore>(new SettingsStore(file, nullptr, {}));
    };
    auto persistent = [&](Opened& opened) {
        return std::unique_ptr<SettingsStore>(
            new SettingsStore(file, opened.db.release(), std::move(opened.values)));
    };
    constexpr std::string_view kMemoryOnly = "settings are kept in memory only this session";

    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool existed = existsOrDangling(file);

    auto first = openDatabase(file);
    if (auto* opened = std::get_if<Opened>(&first)) return persistent(*opened);
    const Failure failure = std::get<Failure>(std::move(first));

    if (!existed) return inMemory(cat("Settings file ", name, " cannot be created (", failure.reason, "); ", kMemoryOnly));
    if (failure.cause == Failure::Cause::Blocked) {
        return inMemory(cat("Settings file ", name, " cannot be used now (", failure.reason,
                            "); it is left untouched and ", kMemoryOnly));
    }

    const SetAside aside = setAside(file);
    if (aside.newName.empty()) {
        return inMemory(cat("Settings file ", name, " is unusable (", failure.reason, ") and could not be set aside (",
                            aside.error, "); it is left untouched and ", kMemoryOnly));
    }
    const std::string kept = cat("Settings file ", name, " is unusable (", failure.reason, "); kept it as ",
                                 aside.newName.string());
    if (!aside.error.empty()) return inMemory(cat(kept, ", but ", aside.error, "; ", kMemoryOnly));

    auto second = openDatabase(file);
    if (auto* opened = std::get_if<Opened>(&second)) {
        log::error(cat(kept, " and started fresh settings"));
        return persistent(*opened);
    }
    return inMemory(cat(kept, ", but a fresh file cannot be created (", std::get<Failure>(second).reason, "); ",
                        kMemoryOnly));
}

bool SettingsStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { write(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { write(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }

void SettingsStore::write(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        it = m_values.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (!m_db) return;
    const auto error = m_unsaved.empty() ? persist(it->first, it->second) : persistWithUnsaved(it->first, it->second);
    if (!error) return;
    log::error(cat("Cannot save setting \"", key, "\" to ", m_file.string(), " (", *error,
                   "); the value is kept and saved with the next write that succeeds"));
    if (m_unsaved.find(key) == m_unsaved.end()) m_unsaved.emplace(key);
}

std::optional<std::string> SettingsStore::persist(std::string_view key, const Value& value) {
    // The key and string live in m_values, which outlives the statement's use of them.
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(m_upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // The bit pattern, not a REAL: SQLite turns NaN into NULL and may fold -0.0 into 0.
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::Float));
        sqlite3_bind_int64(m_upsert, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(Kind::String));
        sqlite3_bind_text(m_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    std::optional<std::string> error;
    if (sqlite3_step(m_upsert) != SQLITE_DONE) error = sqlite3_errmsg(m_db);
    sqlite3_reset(m_upsert);
    return error;
}

std::optional<std::string> SettingsStore::persistWithUnsaved(std::string_view key, const Value& value) {
    // Values that missed the file earlier go in the same transaction, so once a write succeeds
    // again the file matches memory as a whole.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(m_db));
    }
    auto error = persist(key, value);
    for (auto pending = m_unsaved.begin(); !error && pending != m_unsaved.end(); ++pending) {
        if (*pending == key) continue;
        const auto it = m_values.find(*pending);
        error = persist(it->first, it->second);
    }
    if (!error && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
    }
    if (error) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    m_unsaved.clear();
    return std::nullopt;
}

} // namespace engine::platform
