#pragma once
// Settings store files in the states a player's disk can leave them in: held by another
// process, not writable, truncated, with a page overwritten, not a database at all.

#include <sys/types.h>

#include <filesystem>

namespace testsupport {

// Another process that holds the database file, until destroyed.
class StoreLockHolder {
public:
    enum class Lock {
        Exclusive,  // nobody else may read or write
        Writer,     // others may read, but not write
    };
    StoreLockHolder(const std::filesystem::path& database, Lock lock);
    ~StoreLockHolder() { Release(); }
    StoreLockHolder(const StoreLockHolder&) = delete;
    StoreLockHolder& operator=(const StoreLockHolder&) = delete;

    // False when the other process could not take the lock.
    bool Holding() const { return holding_; }
    void Release();

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// While alive, file modes bind the test process: as root it runs as "nobody" (root ignores
// file modes); otherwise nothing changes. Files it should still read must be readable by all.
class WithoutRootPowers {
public:
    WithoutRootPowers();
    ~WithoutRootPowers();
    WithoutRootPowers(const WithoutRootPowers&) = delete;
    WithoutRootPowers& operator=(const WithoutRootPowers&) = delete;

private:
    bool dropped_ = false;
};

// The database file with its journal folded in, so that every later change hits the file.
void CheckpointStore(const std::filesystem::path& database);
void TruncateFile(const std::filesystem::path& file, std::uintmax_t size);
// Fills the given page (1-based) of the database with garbage.
void OverwritePage(const std::filesystem::path& database, int page);
int PageCount(const std::filesystem::path& database);

}  // namespace testsupport
