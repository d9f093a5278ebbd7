/*
 * Brings SQLite files into awkward states for tests. The lock holder is a forked child joined by
 * two pipes: one reports whether the lock was taken, and closing the other ends the child. Page
 * sizes and counts are asked through SQLite, but damage is written straight to the file behind its
 * back. A test that damages a store should therefore call CheckpointStore first, so that no
 * journal covers the change.
 */
#include "support/StoreFixtures.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {
namespace {

constexpr uid_t kNobody = 65534;

// Gives the first column of the first row, or -1 when any step fails. The cleanup runs in each
// case: a failed open can still leave a handle to close, and SQLite accepts null for both calls.
int QueryInt(const std::filesystem::path& database, const char* sql) {
    sqlite3* db = nullptr;
    int value = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

}  // namespace

StoreLockHolder::StoreLockHolder(const std::filesystem::path& database, Lock lock) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) {
        throw std::runtime_error("cannot create the lock holder's pipes");
    }
    child_ = fork();
    if (child_ == 0) {
        close(ready[0]);
        // If the child kept its own copy of this write end, its read below would never see the end
        // of the pipe and Release would wait forever.
        close(release[1]);
        sqlite3* db = nullptr;
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
        // shuts them out too.
        const char* sql = lock == Lock::Exclusive
                              ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                              : "BEGIN IMMEDIATE;";
        const char held = sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
                                  sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK
                              ? 'y'
                              : 'n';
        [[maybe_unused]] const ssize_t told = write(ready[1], &held, 1);
        char ignored = 0;
        // Blocks until the parent closes its end, which also happens when the parent dies, so no
        // holder is left behind.
        [[maybe_unused]] const ssize_t got = read(release[0], &ignored, 1);
        _exit(0);  // the kernel drops the lock with the process
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char held = 'n';
    // Waits for the child's report, so the lock is settled when the constructor returns. A child
    // that died early gives end of file, which counts as not holding.
    holding_ = child_ > 0 && read(ready[0], &held, 1) == 1 && held == 'y';
    close(ready[0]);
}

// Closing the pipe wakes the child, and waiting for its exit guarantees that the lock is gone on
// return. The fields are reset, so the destructor can call this again after a test has.
void StoreLockHolder::Release() {
    if (release_ >= 0) {
        close(release_);
        release_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
    }
    holding_ = false;
}

WithoutRootPowers::WithoutRootPowers() {
    if (geteuid() == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        dropped_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        if (!dropped_) {
            throw std::runtime_error("cannot give up root powers for the test");
        }
    }
}

WithoutRootPowers::~WithoutRootPowers() {
    if (dropped_) {
        // The reverse order of the constructor, since the group can be restored only as root.
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
    }
}

void CheckpointStore(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK) {
        // Moves the logged pages into the database file and empties the log, so the files removed
        // below hold nothing that could later replace a damaged page.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    std::error_code ignored;
    std::filesystem::remove(database.string() + "-wal", ignored);
    std::filesystem::remove(database.string() + "-shm", ignored);
}

void TruncateFile(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

int PageCount(const std::filesystem::path& database) {
    return QueryInt(database, "PRAGMA page_count");
}

void OverwritePage(const std::filesystem::path& database, int page) {
    const int pageSize = QueryInt(database, "PRAGMA page_size");
    const int fd = open(database.c_str(), O_WRONLY);
    if (fd < 0 || pageSize <= 0) {
        throw std::runtime_error("cannot open the database to damage it");
    }
    // Not zeros: SQLite may take an all-zero page for a free one.
    std::vector<char> garbage(static_cast<size_t>(pageSize));
    for (size_t i = 0; i < garbage.size(); ++i) {
        // Varies from byte to byte: the first is 0x5A, the second 0x5A ^ 37 = 0x7F.
        garbage[i] = static_cast<char>(0x5A ^ (i * 37));
    }
    // Pages count from 1, so with 4096-byte pages page 3 starts at byte 8192.
    const off_t offset = static_cast<off_t>(page - 1) * pageSize;
    const bool written =
        pwrite(fd, garbage.data(), garbage.size(), offset) == static_cast<ssize_t>(garbage.size());
    close(fd);
    if (!written) {
        throw std::runtime_error("cannot damage page " + std::to_string(page));
    }
}

}  // namespace testsupport
