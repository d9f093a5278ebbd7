#pragma once
// The persistent key-value settings store: one SQLite table of key -> integer, real or text.
// Writes are staged in memory, seen by reads at once, and reach the disk as one committed
// transaction on Flush (or when the store is destroyed). Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/StoreCondition.h"

namespace platform {

// Where a damaged store went and what could be taken from it into the fresh one.
struct StoreSalvage {
    std::filesystem::path asidePath;
    int recoveredEntries = 0;
};

class SettingsStore {
public:
    // Opens (creating when missing) the database file and checks its pages. A file that can be
    // read but not written opens read-only. A failure is logged and leaves the store closed:
    // reads find nothing, writes and Flush return false, and Reopen may retry later. On a
    // read-only store writes are staged and Flush fails until a Reopen finds it writable.
    explicit SettingsStore(std::filesystem::path databasePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] bool IsOpen() const;
    // Updated by every open, read and flush.
    [[nodiscard]] StoreCondition Condition() const;
    // False only when the file is known to be absent: a store that never existed holds no
    // progress that a new one could overwrite.
    [[nodiscard]] bool FileMayExist() const;
    // Why the last open or flush failed; empty after a success.
    [[nodiscard]] const std::string& Error() const;
    [[nodiscard]] const std::filesystem::path& Path() const;
    // Closes the connection (staged writes stay staged) and opens the file again.
    bool Reopen();

    // Each getter answers only for its own type: a key holding text has no integer.
    [[nodiscard]] std::optional<int64_t> GetInt(std::string_view key) const;
    [[nodiscard]] std::optional<double> GetDouble(std::string_view key) const;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    bool SetInt(std::string_view key, int64_t value);
    // NaN is refused: the database cannot keep it and would read back nothing.
    bool SetDouble(std::string_view key, double value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    [[nodiscard]] bool HasPendingChanges() const;
    // Commits every staged write as one transaction. On failure nothing of it reaches the
    // file, the error is logged and the writes stay staged for the next Flush.
    bool Flush();

    // SQLite's full integrity check: "ok", or what it found.
    [[nodiscard]] std::string CheckIntegrity() const;
    // Moves a damaged file and its journal aside as "<name>.damaged-<stamp>", opens a fresh
    // store in its place and copies into it every entry that can still be read (staged writes
    // win). nullopt (logged) when the file cannot be moved; then nothing has changed.
    std::optional<StoreSalvage> SetAsideAndSalvage(std::string_view stamp);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
