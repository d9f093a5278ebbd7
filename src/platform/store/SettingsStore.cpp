/*
 * Keeps typed key-value settings in one SQLite table, with changes staged in memory until a flush.
 * Setters and deletes only fill the staged map; getters look there first and then in the table, so
 * callers see their own changes at once. Flush writes everything staged in a single transaction
 * and clears the map only after the commit. Opening tries for write access, checks the pages, and
 * falls back to reading only. For a damaged file, SetAsideAndSalvage moves it away, starts a new
 * one and puts back the rows that can still be read.
 */
#include "platform/store/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/SqliteSupport.h"

namespace platform {
namespace {

using sqlite::Statement;
using sqlite::StatementUse;

// A stored value keeps its type: an integer, a real or a text.
struct Value {
    // Selects which one of the three fields below counts; the factories leave the others at zero
    // or empty.
    enum class Type { Integer, Real, Text };
    Type type = Type::Integer;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;

    static Value Integer(int64_t value) { return {Type::Integer, value, 0.0, {}}; }
    static Value Real(double value) { return {Type::Real, 0, value, {}}; }
    static Value Text(std::string value) { return {Type::Text, 0, 0.0, std::move(value)}; }

    // The value of column `column` of the current row; nullopt for a type the store never writes.
    static std::optional<Value> FromColumn(sqlite3_stmt* statement, int column) {
        // The type is asked before any value is fetched, because fetching as text can convert the
        // column and make its type meaningless.
        switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                return Integer(sqlite3_column_int64(statement, column));
            case SQLITE_FLOAT:
                return Real(sqlite3_column_double(statement, column));
            case SQLITE_TEXT: {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // Asked after the text, so it counts the bytes of the UTF-8 form. Using it instead
                // of a terminator keeps texts with zero bytes whole.
                const int bytes = sqlite3_column_bytes(statement, column);
                return Text(std::string(text != nullptr ? text : "", static_cast<size_t>(bytes)));
            }
            default:
                return std::nullopt;
        }
    }
};

using Rows = std::map<std::string, Value, std::less<>>;

// A writer that holds the lock longer than this makes the flush fail instead of stalling a frame.
constexpr int kBusyTimeoutMs = 250;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // Appends to the name itself, without a separator: "s.db" and "-wal" give "s.db-wal".
    result += suffix;
    return result;
}

// Everything a damaged file still gives: the table read forwards until the first bad page and
// backwards until the last one, so only the entries on the damaged pages are lost.
Rows ReadableRows(const std::filesystem::path& path) {
    Rows rows;
    sqlite::Connection connection;
    // A file that opens but fails its first read is just what there is to salvage from.
    sqlite::OpenForReading(path, connection);
    if (!connection) {
        return rows;
    }
    // Lets SQLite read a file that is shorter than its header says, as a cut-off file is.
    sqlite3_exec(connection.get(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    // With keys a to f and damage at c and d, the first scan gives a and b before it fails, and
    // the second gives f and e.
    for (const char* sql : {"SELECT key, value FROM settings ORDER BY key ASC",
                            "SELECT key, value FROM settings ORDER BY key DESC"}) {
        Statement scan;
        if (!sqlite::Prepare(connection.get(), sql, scan)) {
            break;
        }
        // An error ends the loop just as the last row does; the rows read so far are kept.
        while (sqlite3_step(scan.get()) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan.get(), 0));
            auto value = Value::FromColumn(scan.get(), 1);
            if (key != nullptr && value) {
                // On a healthy stretch both scans meet the same key, and the second meeting
                // changes nothing. The key is copied here, since SQLite's pointer is good only
                // until the next step.
                rows.try_emplace(key, std::move(*value));
            }
        }
    }
    return rows;
}

}  // namespace

// The connection, its prepared statements and the staged changes. The statements belong to the
// current connection and go with it, while staged changes outlive a Close and can be flushed after
// a later Open.
struct SettingsStore::Impl {
    std::filesystem::path path;
    std::string error;
    StoreCondition condition = StoreCondition::Unavailable;
    // Null means the store is not open; staging, flushing and the getters all test this first.
    // Owned here and closed by Close.
    sqlite3* db = nullptr;
    bool readOnly = false;
    // May be empty in a store open for reading only whose file has no settings table; Read then
    // finds nothing. The statements below it are prepared only for a writable store.
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
    // Staged writes: a value to store, or nullopt to delete the key.
    std::map<std::string, std::optional<Value>, std::less<>> staged;
    // The table is to be emptied before the staged entries are written, so entries staged after
    // DeleteAll survive it.
    bool clearAllStaged = false;

    ~Impl() { Close(); }

    std::string DbMessage() const {
        // SQLite leaves the handle null when it could not allocate one, hence the fixed text.
        return db != nullptr ? sqlite3_errmsg(db) : std::string("out of memory");
    }

    void Close() {
        // Statements go before the connection: sqlite3_close refuses to close while any of them is
        // still alive.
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
        readOnly = false;
    }

    // Returns false in every case, so callers can record, log and return in one statement.
    bool Fail(StoreCondition why, std::string message) {
        condition = why;
        error = std::move(message);
        log::Error("Settings store {} ({}): {}", path.string(), ToString(condition), error);
        return false;
    }

    // Closes the connection and reports why it could not be used.
    bool FailOpen(int result) {
        // Built before Close, because the connection's own message goes with it. When the
        // connection records no error, the general text for the result code is used.
        std::string message = "cannot open: " + (db != nullptr && sqlite3_errcode(db) != SQLITE_OK
                                                     ? DbMessage()
                                                     : std::string(sqlite3_errstr(result)));
        Close();
        return Fail(sqlite::ConditionOf(result), std::move(message));
    }

    bool Open() {
        // Makes Open usable for a reopen as well: old statements and the old connection are gone
        // before new ones are made.
        Close();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        // SQLite may quietly open a write-protected file for reading although writing was asked
        // for, so success alone does not prove write access.
        if (result == SQLITE_OK && sqlite3_db_readonly(db, "main") != 1) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            result = ConfigureWritable();
            if (result == SQLITE_OK) {
                result = CheckPages();
            }
            if (result == SQLITE_OK) {
                return Opened(StoreCondition::Usable);
            }
        }
        const StoreCondition why = sqlite::ConditionOf(result);
        // Three cases go on to a read-only try: the open worked but without write access, the
        // result says read-only, or the file is unavailable yet may exist. Anything else, such as
        // damage or a missing file that could not be created, ends here.
        if (result != SQLITE_OK && why != StoreCondition::ReadOnly &&
            !(why == StoreCondition::Unavailable && FileMayExist())) {
            return FailOpen(result);
        }
        // A file we may read but not write still holds the progress: open it for reading.
        Close();
        return OpenReadOnly();
    }

    bool OpenReadOnly() {
        sqlite::Connection reader;
        int result = sqlite::OpenForReading(path, reader);
        // Taken over even after a failure, so that FailOpen can read the message from it and then
        // close it.
        db = reader.release();
        if (result == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyTimeoutMs);
            result = CheckPages();
        }
        if (result != SQLITE_OK) {
            return FailOpen(result);
        }
        // Set after the checks, and put back to false by Close. Changes can still be staged in
        // this state, but a flush of them fails.
        readOnly = true;
        // A read-only file without our table simply holds nothing yet.
        Prepare("SELECT value FROM settings WHERE key = ?1", select);
        log::Warning("Settings store {}: the file cannot be written; it is open for reading only",
                     path.string());
        return Opened(StoreCondition::ReadOnly);
    }

    // Also called after a successful flush, so the condition and error of an earlier failure do
    // not linger.
    bool Opened(StoreCondition now) {
        condition = now;
        error.clear();
        return true;
    }

    bool FileMayExist() const {
        std::error_code failure;
        const bool exists = std::filesystem::exists(path, failure);
        // A failed look, for instance into a folder without permission, counts as "may exist", so
        // a file that is merely out of reach is not taken for a missing one.
        return exists || failure;
    }

    bool Prepare(const char* sql, Statement& statement) {
        return sqlite::Prepare(db, sql, statement);
    }

    // The result code of the first thing that went wrong, SQLITE_OK when nothing did.
    int ConfigureWritable() {
        Statement journal;
        if (!Prepare("PRAGMA journal_mode=WAL", journal)) {
            return sqlite3_errcode(db);
        }
        if (const int step = sqlite3_step(journal.get()); step != SQLITE_ROW) {
            return step;
        }
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
        // Another mode is only worth a warning: transactions still work, so the store goes on with
        // it.
        if (mode == nullptr || std::string_view(mode) != "wal") {
            log::Warning("Settings store {}: journal mode is {} instead of wal", path.string(),
                         mode != nullptr ? mode : "unknown");
        }
        journal.reset();
        // No declared type on value: the column keeps integers, reals and texts as given.
        for (const char* sql : {"PRAGMA synchronous=FULL",
                                "CREATE TABLE IF NOT EXISTS settings "
                                "(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"}) {
            // The table must exist before the statements below are prepared, since SQLite checks
            // table names at that point.
            if (const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
                result != SQLITE_OK) {
                return result;
            }
        }
        // The chain stops at the first statement that fails, so the error code read afterwards
        // belongs to that one.
        const bool prepared = Prepare("SELECT value FROM settings WHERE key = ?1", select) &&
                              Prepare(
                                  "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                  upsert) &&
                              Prepare("DELETE FROM settings WHERE key = ?1", remove) &&
                              Prepare("DELETE FROM settings", removeAll) &&
                              Prepare("BEGIN IMMEDIATE", begin) && Prepare("COMMIT", commit) &&
                              Prepare("ROLLBACK", rollback);
        return prepared ? SQLITE_OK : sqlite3_errcode(db);
    }

    // A damaged page must be found before anything is read from or written over it.
    int CheckPages() {
        Statement check;
        if (!Prepare("PRAGMA quick_check", check)) {
            return sqlite3_errcode(db);
        }
        // A sound file gives a single row "ok" and a damaged one a row for each finding, so the
        // first row is enough to decide.
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) {
            return step;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            std::string finding = verdict != nullptr ? verdict : "no verdict";
            // Keeps a finding of several lines on one line of the log.
            std::replace(finding.begin(), finding.end(), '\n', ' ');
            log::Error("Settings store {}: the file is damaged: {}", path.string(), finding);
            // SQLite's own code for damage, so callers treat a bad verdict just like a read that
            // failed on a bad page.
            return SQLITE_CORRUPT;
        }
        return SQLITE_OK;
    }

    std::string IntegrityReport() const {
        if (db == nullptr) {
            return "the store is not open";
        }
        Statement check;
        if (!sqlite::Prepare(db, "PRAGMA integrity_check", check)) {
            return sqlite3_errmsg(db);
        }
        std::string report;
        int step = SQLITE_ROW;
        // Findings are joined with "; ", so two rows "x" and "y" give "x; y", and a sound file
        // gives "ok".
        while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
            const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            report += report.empty() ? "" : "; ";
            report += line != nullptr ? line : "";
        }
        // If the check itself broke off, the rows gathered so far are dropped and the reason is
        // returned instead.
        return step == SQLITE_DONE ? report : std::string(sqlite3_errmsg(db));
    }

    static int BindKey(sqlite3_stmt* statement, std::string_view key) {
        // The key is parameter 1 in each statement that takes one. The length is passed because a
        // string_view need not end in a zero, and SQLite is told to make its own copy.
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }

    // A read that fails tells what became of the file; the value then counts as absent.
    std::nullopt_t ReadFailed(std::string_view key, int result) {
        condition = sqlite::ConditionOf(result);
        log::Error("Settings store {} ({}): cannot read {}: {}", path.string(), ToString(condition),
                   key, DbMessage());
        return std::nullopt;
    }

    // The stored value of a key, or nullopt when it is absent or cannot be read.
    std::optional<Value> Read(std::string_view key) {
        if (auto found = staged.find(key); found != staged.end()) {
            // An entry without a value is a staged deletion; returning it as it is hides the row
            // still in the table.
            return found->second;
        }
        // After DeleteAll the rows are still in the file until the flush, but must already look
        // gone.
        if (clearAllStaged || !select) {
            return std::nullopt;
        }
        StatementUse use(select.get());
        if (const int bound = BindKey(*use, key); bound != SQLITE_OK) {
            return ReadFailed(key, bound);
        }
        const int step = sqlite3_step(*use);
        if (step == SQLITE_DONE) {
            return std::nullopt;
        }
        if (step != SQLITE_ROW) {
            return ReadFailed(key, step);
        }
        return Value::FromColumn(*use, 0);
    }

    // For statements that return no rows; anything but "done" counts as failure.
    bool Step(sqlite3_stmt* statement) {
        StatementUse use(statement);
        return sqlite3_step(statement) == SQLITE_DONE;
    }

    bool WriteStaged() {
        // First, so that DeleteAll followed by SetInt("a", 1) leaves exactly the row for "a".
        if (clearAllStaged && !Step(removeAll.get())) {
            return false;
        }
        for (const auto& [key, value] : staged) {
            sqlite3_stmt* statement = value.has_value() ? upsert.get() : remove.get();
            StatementUse use(statement);
            int bound = BindKey(statement, key);
            // Parameter 2 exists only in the upsert; a deletion is complete once its key is bound.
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
            // The first failure stops the loop, and Flush then rolls back what was already
            // written.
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
        // Tested before readOnly, so flushing with nothing staged succeeds even when the file
        // cannot be written.
        if (staged.empty() && !clearAllStaged) {
            return true;
        }
        if (readOnly) {
            return Fail(StoreCondition::ReadOnly,
                        "cannot flush: the file is open for reading only");
        }
        // BEGIN IMMEDIATE takes the write lock now, so another writer is met here, after at most
        // the busy timeout, and not halfway through the entries.
        if (!Step(begin.get())) {
            return Fail(sqlite::ConditionOf(sqlite3_errcode(db)),
                        "cannot begin the flush: " + DbMessage());
        }
        if (!WriteStaged() || !Step(commit.get())) {
            // Code and message are taken before the rollback, which would replace them with its
            // own.
            const int result = sqlite3_errcode(db);
            std::string message = "flush failed, nothing written: " + DbMessage();
            // After some errors, such as a full disk, SQLite has already rolled back by itself.
            // Autocommit is then on again, and another ROLLBACK would fail.
            if (sqlite3_get_autocommit(db) == 0) {
                Step(rollback.get());
            }
            // The staged changes are kept, so a later Flush can try them again.
            return Fail(sqlite::ConditionOf(result), std::move(message));
        }
        staged.clear();
        clearAllStaged = false;
        return Opened(StoreCondition::Usable);
    }

    // The latest change to a key wins, be it a value or a deletion. True means staged, not yet on
    // disk.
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

    // The damaged file, its journal and its index move under one new name, never over another.
    std::optional<std::filesystem::path> MoveAside(std::string_view stamp) {
        std::error_code failure;
        std::filesystem::path aside = WithSuffix(path, fmt::format(".damaged-{}", stamp));
        // With stamp "s" the names tried are "<path>.damaged-s", then "<path>.damaged-s-2",
        // "<path>.damaged-s-3" and so on until one is free.
        for (int n = 2; std::filesystem::exists(aside, failure); ++n) {
            aside = WithSuffix(path, fmt::format(".damaged-{}-{}", stamp, n));
        }
        std::filesystem::rename(path, aside, failure);
        if (failure) {
            Fail(StoreCondition::Damaged,
                 "cannot move the damaged file aside: " + failure.message());
            return std::nullopt;
        }
        // These follow under the new name so that SQLite finds them beside the moved file: the
        // -wal may hold committed rows not yet in the main file, which the salvage then reads too.
        for (const char* journal : {"-wal", "-shm"}) {
            if (std::filesystem::exists(WithSuffix(path, journal), failure)) {
                std::filesystem::rename(WithSuffix(path, journal), WithSuffix(aside, journal),
                                        failure);
            }
        }
        return aside;
    }
};

SettingsStore::SettingsStore(std::filesystem::path databasePath) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(databasePath);
    // A failed open does not throw: the store exists but is closed, Condition and Error tell why,
    // and Reopen may try again.
    impl_->Open();
}

SettingsStore::~SettingsStore() {
    // Leaves out the cases in which a flush could only fail. A failure of the flush made here
    // shows only in the log.
    if (impl_->db != nullptr && !impl_->readOnly && HasPendingChanges()) {
        impl_->Flush();
    }
}

bool SettingsStore::IsOpen() const {
    return impl_->db != nullptr;
}

StoreCondition SettingsStore::Condition() const {
    return impl_->condition;
}

bool SettingsStore::FileMayExist() const {
    return impl_->FileMayExist();
}

const std::string& SettingsStore::Error() const {
    return impl_->error;
}

const std::filesystem::path& SettingsStore::Path() const {
    return impl_->path;
}

bool SettingsStore::Reopen() {
    // Changes staged before are kept and can be flushed afterwards. If opening fails, the store is
    // left closed.
    return impl_->Open();
}

std::optional<int64_t> SettingsStore::GetInt(std::string_view key) const {
    if (!IsOpen()) {
        return std::nullopt;
    }
    auto value = impl_->Read(key);
    // No conversion between types: a key stored as the real 3.0 or the text "3" gives nullopt
    // here, though HasKey is true for it.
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
    // An integer is not widened: after SetInt("a", 3), GetDouble("a") gives nullopt.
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
    // SQLite stores NaN as NULL, which FromColumn reads as no value, so the setting would be lost
    // without a word.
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
    // The key need not exist; deleting an absent one is staged like any other change and succeeds.
    return impl_->Stage(key, std::nullopt);
}

bool SettingsStore::DeleteAll() {
    if (!IsOpen()) {
        return false;
    }
    // Earlier staged changes are overtaken by the clearing. Those made from now on are staged on
    // top and written after it.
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

std::string SettingsStore::CheckIntegrity() const {
    return impl_->IntegrityReport();
}

std::optional<StoreSalvage> SettingsStore::SetAsideAndSalvage(std::string_view stamp) {
    // The connection must be closed before its files are renamed, and the new file can be opened
    // only once the old one has left its path.
    impl_->Close();
    const auto aside = impl_->MoveAside(stamp);
    if (!aside) {
        // The file is still in its place, so the store tries it again there instead of staying
        // closed.
        impl_->Open();
        return std::nullopt;
    }
    Rows rows = ReadableRows(*aside);
    // Creates a new, empty database at the original path; the salvaged rows are already in memory.
    if (!impl_->Open()) {
        return std::nullopt;
    }
    StoreSalvage salvage{*aside, 0};
    for (auto& [key, value] : rows) {
        // Staged changes are newer than the salvaged rows, so a staged value or deletion wins, and
        // after DeleteAll nothing is brought back. With 5 rows read and one of their keys staged,
        // 4 are counted.
        if (!impl_->clearAllStaged && impl_->staged.try_emplace(key, std::move(value)).second) {
            ++salvage.recoveredEntries;
        }
    }
    // Writes salvaged rows and earlier staged changes in one transaction. If it fails, they stay
    // staged in memory, and the old file remains under its new name.
    if (!impl_->Flush()) {
        return std::nullopt;
    }
    log::Warning("Settings store {}: the damaged file is kept as {}; {} entries were recovered",
                 impl_->path.string(), aside->string(), salvage.recoveredEntries);
    return salvage;
}

}  // namespace platform
