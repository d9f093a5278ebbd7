#pragma once
// Where the encoded save documents live: the settings store (the default) or files in the save
// folder. Beside "data" they keep the rolling backups, newest first, and the quarantine: texts
// that could not be read, kept aside instead of being overwritten and never deleted.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace Brimvale::Controllers::Project {

struct SlotText {
    enum class Kind { Absent, Text, NotText };
    Kind kind = Kind::Absent;
    // For NotText, how the value that is there reads as text, so that it can be kept aside.
    std::string text;
};

// One place a document may be restored from, in the order they are tried.
struct SaveCandidate {
    std::string key;
    std::string label;  // for the log and the console: "the save", "backup 2", ...
    SlotText content;
};

class SaveSlots {
public:
    static constexpr const char* mainKey = "data";
    static constexpr int backupCount = 5;
    // The one backup that earlier versions kept.
    static constexpr const char* olderBackupKey = "data.backup";
    static std::string BackupKey(int n);      // n from 1, the newest
    static std::string QuarantineKey(int n);  // n from 1, the oldest

    virtual ~SaveSlots() = default;
    virtual SlotText Read(const std::string& key) = 0;
    // Staged until Commit in the settings store; a file is written at once, atomically.
    virtual bool Write(const std::string& key, const std::string& text) = 0;
    virtual bool Commit() = 0;
    virtual void DeleteAll() = 0;

    // "data", the backups newest first, the older backup, then the quarantine newest first.
    std::vector<SaveCandidate> Candidates();
    // The text becomes backup 1; backup n moves to n + 1 and the oldest is dropped.
    bool PushBackup(const std::string& text);
    // Keeps the text under the next free quarantine key, unless it is kept there already.
    bool Quarantine(const std::string& text);

    static std::unique_ptr<SaveSlots> InSettingsStore(platform::SettingsStore& store);
    static std::unique_ptr<SaveSlots> InFiles(std::filesystem::path directory,
                                              std::string extension);

private:
    // Quarantine keys in use, oldest first.
    int QuarantineCount();
};

}  // namespace Brimvale::Controllers::Project
