/*
 * Stores save texts under string keys and builds the backup and quarantine rules on top of that.
 * The two back ends supply only the reading, writing, committing and deleting, one over the
 * settings store and one over a directory with a file per key. Candidates, PushBackup and
 * Quarantine work through those virtual calls alone, so they behave alike on both. A key's state
 * is its SlotText kind, and which keys are in use is found by reading them, not from a stored
 * index. After PushBackup the caller still has to call Commit.
 */
#include "core/SaveSlots.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SettingsStore.h"

namespace Brimvale::Controllers::Project {
namespace {

// A runaway count would mean the store answers every key; nothing real gets near it.
constexpr int kMostQuarantined = 10000;

// An empty string still counts as Text, which keeps a stored empty value distinct from an absent
// one.
SlotText Text(std::string text) {
    return {SlotText::Kind::Text, std::move(text)};
}

class SettingsStoreSlots final : public SaveSlots {
public:
    explicit SettingsStoreSlots(platform::SettingsStore& store) : store_(store) {}

    SlotText Read(const std::string& key) override {
        if (auto text = store_.GetString(key)) {
            return Text(std::move(*text));
        }
        // A number under the key is reported as NotText, not Absent, so its digits can be set
        // aside before something is written over it.
        if (auto number = store_.GetInt(key)) {
            return {SlotText::Kind::NotText, std::to_string(*number)};
        }
        if (auto number = store_.GetDouble(key)) {
            return {SlotText::Kind::NotText, fmt::format("{}", *number)};
        }
        return {};
    }
    bool Write(const std::string& key, const std::string& text) override {
        return store_.SetString(key, text);
    }
    bool Commit() override { return store_.Flush(); }
    void DeleteAll() override {}

private:
    platform::SettingsStore& store_;
};

class FileSlots final : public SaveSlots {
public:
    FileSlots(std::filesystem::path directory, std::string extension)
        : directory_(std::move(directory)), extension_(std::move(extension)) {}

    SlotText Read(const std::string& key) override {
        EnsureDirectory();
        std::string error;
        auto text = platform::AtomicFile::ReadWhole(PathOf(key), &error);
        if (text) {
            return Text(std::move(*text));
        }
        // No text together with an empty error is what counts as an absent file.
        if (!error.empty()) {
            // There, but not a file we can read: keep it aside by name, never overwrite it.
            platform::log::Error("{}", error);
            return {SlotText::Kind::NotText, error};
        }
        return {};
    }
    bool Write(const std::string& key, const std::string& text) override {
        if (!EnsureDirectory()) {
            return false;
        }
        std::string error;
        if (!platform::AtomicFile::WriteAtomically(PathOf(key), text, &error)) {
            platform::log::Error("Could not write the save file {}: {}", PathOf(key).string(),
                                 error);
            return false;
        }
        return true;
    }
    bool Commit() override { return true; }
    void DeleteAll() override {
        std::error_code failure;
        // The error_code overload reports failure without throwing, and a directory that does not
        // exist is not an error. Everything in the directory goes, not just the save files.
        std::filesystem::remove_all(directory_, failure);
        if (failure) {
            platform::log::Error("Could not delete the save directory {}: {}", directory_.string(),
                                 failure.message());
        }
    }

private:
    std::filesystem::path PathOf(const std::string& key) const {
        // The extension is appended as it stands, so it must bring its own dot. Replacing an
        // extension instead would cut "data.backup.1" down to "data.backup".
        return directory_ / (key + extension_);
    }
    bool EnsureDirectory() {
        std::error_code failure;
        // An existing directory makes this return false without an error, so success is judged by
        // the error code, not the result.
        std::filesystem::create_directories(directory_, failure);
        if (failure) {
            platform::log::Error("Could not create the save directory {}: {}", directory_.string(),
                                 failure.message());
            return false;
        }
        return true;
    }

    std::filesystem::path directory_;
    std::string extension_;
};

}  // namespace

std::string SaveSlots::BackupKey(int n) {
    return fmt::format("data.backup.{}", n);
}

std::string SaveSlots::QuarantineKey(int n) {
    return n <= 1 ? std::string("data.quarantine") : fmt::format("data.quarantine.{}", n);
}

// Stops at the first absent key, so a gap would hide the copies after it. Quarantine leaves none,
// as it writes at count + 1.
int SaveSlots::QuarantineCount() {
    int count = 0;
    while (count < kMostQuarantined &&
           Read(QuarantineKey(count + 1)).kind != SlotText::Kind::Absent) {
        ++count;
    }
    return count;
}

// Absent slots are listed too, so callers must check content.kind.
std::vector<SaveCandidate> SaveSlots::Candidates() {
    std::vector<SaveCandidate> candidates;
    candidates.push_back({mainKey, "the save", Read(mainKey)});
    for (int n = 1; n <= backupCount; ++n) {
        candidates.push_back({BackupKey(n), fmt::format("backup {}", n), Read(BackupKey(n))});
    }
    candidates.push_back({olderBackupKey, "the older backup", Read(olderBackupKey)});
    for (int n = QuarantineCount(); n >= 1; --n) {
        candidates.push_back(
            {QuarantineKey(n), fmt::format("kept-aside copy {}", n), Read(QuarantineKey(n))});
    }
    return candidates;
}

bool SaveSlots::PushBackup(const std::string& text) {
    // Pushing an unchanged text again would otherwise fill the slots with copies of it and drop
    // older, different backups.
    const SlotText newest = Read(BackupKey(1));
    if (newest.kind == SlotText::Kind::Text && newest.text == text) {
        return true;
    }
    // Runs from the old end, 4 to 5, then 3 to 4, down to 1 to 2, so each text is copied before
    // its slot is overwritten. A failed write stops here with backup 1 still untouched.
    for (int n = backupCount - 1; n >= 1; --n) {
        const SlotText older = Read(BackupKey(n));
        if (older.kind == SlotText::Kind::Text && !Write(BackupKey(n + 1), older.text)) {
            return false;
        }
    }
    return Write(BackupKey(1), text);
}

bool SaveSlots::Quarantine(const std::string& text) {
    const int count = QuarantineCount();
    for (int n = 1; n <= count; ++n) {
        if (const SlotText kept = Read(QuarantineKey(n)); kept.text == text) {
            return true;
        }
    }
    // Commits at once, unlike PushBackup, so the copy is kept before the caller goes on to replace
    // the original.
    return Write(QuarantineKey(count + 1), text) && Commit();
}

// The slots keep a reference to the store, which must outlive them.
std::unique_ptr<SaveSlots> SaveSlots::InSettingsStore(platform::SettingsStore& store) {
    return std::make_unique<SettingsStoreSlots>(store);
}

std::unique_ptr<SaveSlots> SaveSlots::InFiles(std::filesystem::path directory,
                                              std::string extension) {
    return std::make_unique<FileSlots>(std::move(directory), std::move(extension));
}

}  // namespace Brimvale::Controllers::Project
