/*
 * Runs SQLite's full integrity check on a settings file over a connection of its own and returns
 * the answer as text, with a failure to open or prepare reported in that same string.
 */
#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

namespace engine::platform {

std::string SettingsStore::integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an open error here, not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string why = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return why;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
        answer = std::string("cannot check: ") + sqlite3_errmsg(db);
    } else {
        int rc = SQLITE_ROW;
        // Each finding comes as its own row, so two findings "a" and "b" become "a; b".
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!answer.empty()) answer += "; ";
            const unsigned char* text = sqlite3_column_text(statement, 0);
            answer += text ? reinterpret_cast<const char*>(text) : "";
        }
        if (rc != SQLITE_DONE) answer += std::string(answer.empty() ? "" : "; ") + "stopped: " + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

} // namespace engine::platform
