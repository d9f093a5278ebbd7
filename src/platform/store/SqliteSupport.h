#pragma once
// Owning handles and result classification shared by the SQLite backends of the store. Only
// the store's own .cpp files include this header.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/StoreCondition.h"

namespace platform::sqlite {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// Leaves a cached statement ready for its next use however the current one ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

inline bool Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    statement.reset(raw);
    return true;
}

// What a failed SQLite call says about the file.
inline StoreCondition ConditionOf(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreCondition::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreCondition::Damaged;
        case SQLITE_READONLY:
            return StoreCondition::ReadOnly;
        default:
            return StoreCondition::Unavailable;
    }
}

// Opens a file for reading only. When the folder is read-only too, SQLite cannot create the
// shared-memory file a WAL database needs; the file is then read as immutable, which is safe
// because nobody can write it either.
inline int OpenForReading(const std::filesystem::path& path, Connection& connection) {
    sqlite3* db = nullptr;
    int result =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    connection.reset(db);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(connection.get(), "SELECT count(*) FROM sqlite_master", nullptr,
                              nullptr, nullptr);
    }
    if ((result & 0xff) != SQLITE_CANTOPEN && (result & 0xff) != SQLITE_READONLY) {
        return result;
    }
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    db = nullptr;
    result = sqlite3_open_v2(uri.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    connection.reset(db);
    return result;
}

}  // namespace platform::sqlite
