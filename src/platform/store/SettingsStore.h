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

namespace platform {

class SettingsStore {
public:
    // Opens (creating when missing) the database file. A failure is logged and leaves the store
    // closed: reads find nothing, writes and Flush return false, and Reopen may retry later.
    explicit SettingsStore(std::filesystem::path databasePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] bool IsOpen() const;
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
