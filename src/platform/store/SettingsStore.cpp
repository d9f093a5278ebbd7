#include "platform/store/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <map>

#include "platform/log/Log.h"

namespace platform {
namespace {

// A stored value keeps its type: an integer, a real or a text.
struct Value {
    enum class Type { Integer, Real, Text };
    Type type = Type::Integer;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;

    static Value Integer(int64_t value) { return {Type::Integer, value, 0.0, {}}; }
    static Value Real(double value) { return {Type::Real, 0, value, {}}; }
    static Value Text(std::string value) { return {Type::Text, 0, 0.0, std::move(value)}; }
};

// A writer that holds the lock longer than this makes the flush fail instead of stalling a frame.
constexpr int kBusyTimeoutMs = 250;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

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

}  // namespace

struct SettingsStore::Impl {
    std::filesystem::path path;
    std::string error;
    sqlite3* db = nullptr;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
    // Staged writes: a value to store, or nullopt to delete the key.
    std::map<std::string, std::optional<Value>, std::less<>> staged;
    bool clearAllStaged = false;

    ~Impl() { Close(); }

    std::string DbMessage() const {
        return db != nullptr ? sqlite3_errmsg(db) : std::string("out of memory");
    }

    void Close() {
        select.reset();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
        if (db != nullptr) {
            sqlite3_close(db);
            db = nullptr;
        }
    }

    bool Fail(std::string message) {
        error = std::move(message);
        log::Error("Settings store {}: {}", path.string(), error);
        return false;
    }

    bool Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
            return false;
        }
        statement.reset(raw);
        return true;
    }

    bool Open() {
        Close();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            std::string message = "cannot open: " + DbMessage();
            Close();
            return Fail(std::move(message));
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            Close();
            return Fail("cannot open: the file is read-only");
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (!Configure()) {
            std::string message = "cannot open: " + DbMessage();
            Close();
            return Fail(std::move(message));
        }
        error.clear();
        return true;
    }

    bool Configure() {
        Statement journal;
        if (!Prepare("PRAGMA journal_mode=WAL", journal) ||
            sqlite3_step(journal.get()) != SQLITE_ROW) {
            return false;
        }
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            log::Warning("Settings store {}: journal mode is {} instead of wal", path.string(),
                         mode != nullptr ? mode : "unknown");
        }
        journal.reset();
        if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        // No declared type on value: the column keeps integers, reals and texts as given.
        if (sqlite3_exec(db,
                         "CREATE TABLE IF NOT EXISTS settings "
                         "(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        return Prepare("SELECT value FROM settings WHERE key = ?1", select) &&
               Prepare(
                   "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   upsert) &&
               Prepare("DELETE FROM settings WHERE key = ?1", remove) &&
               Prepare("DELETE FROM settings", removeAll) && Prepare("BEGIN IMMEDIATE", begin) &&
               Prepare("COMMIT", commit) && Prepare("ROLLBACK", rollback);
    }

    static int BindKey(sqlite3_stmt* statement, std::string_view key) {
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }

    // The stored value of a key, or nullopt when it is absent or cannot be read.
    std::optional<Value> Read(std::string_view key) {
        if (auto found = staged.find(key); found != staged.end()) {
            return found->second;
        }
        if (clearAllStaged) {
            return std::nullopt;
        }
        StatementUse use(select.get());
        if (BindKey(*use, key) != SQLITE_OK) {
            log::Error("Settings store {}: cannot read {}: {}", path.string(), key, DbMessage());
            return std::nullopt;
        }
        const int step = sqlite3_step(*use);
        if (step == SQLITE_DONE) {
            return std::nullopt;
        }
        if (step != SQLITE_ROW) {
            log::Error("Settings store {}: cannot read {}: {}", path.string(), key, DbMessage());
            return std::nullopt;
        }
        switch (sqlite3_column_type(*use, 0)) {
            case SQLITE_INTEGER:
                return Value::Integer(sqlite3_column_int64(*use, 0));
            case SQLITE_FLOAT:
                return Value::Real(sqlite3_column_double(*use, 0));
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
                const int bytes = sqlite3_column_bytes(*use, 0);
                return Value::Text(
                    std::string(text != nullptr ? text : "", static_cast<size_t>(bytes)));
            }
            default:
                return std::nullopt;
        }
    }

    bool Step(sqlite3_stmt* statement) {
        StatementUse use(statement);
        return sqlite3_step(statement) == SQLITE_DONE;
    }

    bool WriteStaged() {
        if (clearAllStaged && !Step(removeAll.get())) {
            return false;
        }
        for (const auto& [key, value] : staged) {
            sqlite3_stmt* statement = value.has_value() ? upsert.get() : remove.get();
            StatementUse use(statement);
            int bound = BindKey(statement, key);
            if (bound == SQLITE_OK && value.has_value()) {
                switch (value->type) {
                    case Value::Type::Integer:
                        bound = sqlite3_bind_int64(statement, 2, value->integer);
                        break;
                    case Value::Type::Real:
                        bound = sqlite3_bind_double(statement, 2, value->real);
                        break;
                    case Value::Type::Text:
                        bound =
                            sqlite3_bind_text64(statement, 2, value->text.data(),
                                                value->text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                        break;
                }
            }
            if (bound != SQLITE_OK || sqlite3_step(statement) != SQLITE_DONE) {
                return false;
            }
        }
        return true;
    }

    bool Flush() {
        if (db == nullptr) {
            log::Error("Settings store {}: cannot flush, the store is not open ({})", path.string(),
                       error);
            return false;
        }
        if (staged.empty() && !clearAllStaged) {
            return true;
        }
        if (!Step(begin.get())) {
            return Fail("cannot begin the flush: " + DbMessage());
        }
        if (!WriteStaged() || !Step(commit.get())) {
            std::string message = "flush failed, nothing written: " + DbMessage();
            if (sqlite3_get_autocommit(db) == 0) {
                Step(rollback.get());
            }
            return Fail(std::move(message));
        }
        staged.clear();
        clearAllStaged = false;
        error.clear();
        return true;
    }

    bool Stage(std::string_view key, std::optional<Value> value) {
        if (db == nullptr) {
            return false;
        }
        if (auto found = staged.find(key); found != staged.end()) {
            found->second = std::move(value);
        } else {
            staged.emplace(std::string(key), std::move(value));
        }
        return true;
    }
};

SettingsStore::SettingsStore(std::filesystem::path databasePath) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(databasePath);
    impl_->Open();
}

SettingsStore::~SettingsStore() {
    if (impl_->db != nullptr && HasPendingChanges()) {
        impl_->Flush();
    }
}

bool SettingsStore::IsOpen() const {
    return impl_->db != nullptr;
}

const std::string& SettingsStore::Error() const {
    return impl_->error;
}

const std::filesystem::path& SettingsStore::Path() const {
    return impl_->path;
}

bool SettingsStore::Reopen() {
    return impl_->Open();
}

std::optional<int64_t> SettingsStore::GetInt(std::string_view key) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto value = impl_->Read(key);
    if (value && value->type == Value::Type::Integer) {
        return value->integer;
    }
    return std::nullopt;
}

std::optional<double> SettingsStore::GetDouble(std::string_view key) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto value = impl_->Read(key);
    if (value && value->type == Value::Type::Real) {
        return value->real;
    }
    return std::nullopt;
}

std::optional<std::string> SettingsStore::GetString(std::string_view key) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto value = impl_->Read(key);
    if (value && value->type == Value::Type::Text) {
        return std::move(value->text);
    }
    return std::nullopt;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return IsOpen() && impl_->Read(key).has_value();
}

bool SettingsStore::SetInt(std::string_view key, int64_t value) {
    return impl_->Stage(key, Value::Integer(value));
}

bool SettingsStore::SetDouble(std::string_view key, double value) {
    if (std::isnan(value)) {
        log::Error("Settings store {}: refused to store NaN under {}", impl_->path.string(), key);
        return false;
    }
    return impl_->Stage(key, Value::Real(value));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return impl_->Stage(key, Value::Text(std::string(value)));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return impl_->Stage(key, std::nullopt);
}

bool SettingsStore::DeleteAll() {
    if (!IsOpen()) {
        return false;
    }
    impl_->staged.clear();
    impl_->clearAllStaged = true;
    return true;
}

bool SettingsStore::HasPendingChanges() const {
    return impl_->clearAllStaged || !impl_->staged.empty();
}

bool SettingsStore::Flush() {
    return impl_->Flush();
}

}  // namespace platform
