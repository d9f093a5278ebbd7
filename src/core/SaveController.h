#pragma once
// The whole game state as one document of key/value entries. Controllers put fresh records in
// on PrepareSaveData and read theirs back when they restore; the store encodes the document and
// writes it to the settings store (or a file) every autosaveTime seconds, on pause and on quit.
// Progress is never overwritten by a game that did not load from it: an unreadable document or
// store is kept aside, and the newest copy that reads is restored instead.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveNotice.h"
#include "core/ServiceSingleton.h"

namespace platform {
class SettingsStore;
}

namespace Brimvale::Controllers::Project {

struct DataObject {
    DataObject(std::string key, std::unique_ptr<nlohmann::ordered_json> value);
    DataObject(DataObject&&) noexcept;
    DataObject& operator=(DataObject&&) noexcept;
    ~DataObject();

    std::string Key;
    std::unique_ptr<nlohmann::ordered_json> Value;
};

struct FileDataObject {
    FileDataObject();
    FileDataObject(FileDataObject&&) noexcept;
    FileDataObject& operator=(FileDataObject&&) noexcept;
    ~FileDataObject();

    std::string FileName = "data";
    std::vector<DataObject> DataObjects;

    // The value of the first entry with the key, or null when there is none.
    const nlohmann::ordered_json* Find(std::string_view key) const;
    // When the document was saved, as the clock's entry says; "" when it does not say.
    std::string SavedTime() const;
    std::string ToJsonText() const;
    // nullopt (reason in *error) when the text is not a document of this shape.
    static std::optional<FileDataObject> FromJsonText(const std::string& text, std::string* error);
};

class SaveSlots;

class SaveController : public ServiceSingleton<SaveController> {
public:
    static constexpr const char* defaultFileName = "data";
    static constexpr const char* oldSaveKey = "isAES";
    // How TryGetRecord tells whether a value reads as its record; what is wrong goes to damage.
    using RecordCheck = bool (*)(const nlohmann::ordered_json& value, const std::string& key,
                                 std::string* damage);

    SaveController();
    ~SaveController() override;

    void Configure(platform::FieldReader& fields) override;

    void SetData(const std::string& key, const nlohmann::ordered_json& value);
    // A fresh copy of the first entry with the key; false when absent or empty.
    bool TryGetData(const std::string& key, nlohmann::ordered_json& value) const;

    // Restores the newest readable document of "data", the backups and the quarantine; a new
    // game starts only when none can be read.
    void Load();
    void ForceLoad() { Load(); }
    void Save(bool skipPrepareData);
    void ForceSave() { Save(false); }
    void ForceReplaceCurrentData(FileDataObject document);
    void DeleteSavedData();

    bool CanSave() const { return canSave_; }
    void SetCanSave(bool value) { canSave_ = value; }
    const std::optional<FileDataObject>& CurrentData() const { return currentData_; }
    void SetCurrentData(std::optional<FileDataObject> document) {
        currentData_ = std::move(document);
    }

    // The folder of the file variant's save files, under the data directory.
    std::filesystem::path SaveFolder() const;
    float autosaveTime() const { return autosaveTime_; }
    bool useSettingsStore() const { return useSettingsStore_; }

    // Bookkeeping of restores, for TryGetRecord (core/SaveRecords.h): the check of each key
    // read so far, and a record that could not be read. Unless every copy is damaged alike,
    // such a record makes the document count as unreadable: nothing is saved and the game
    // reloads from the newest copy that reads (false). Otherwise it is restored without the
    // broken fields (true).
    void NoteRecordCheck(const std::string& key, RecordCheck check) const;
    bool AcceptDamagedRecord(const std::string& key, const std::string& damage) const;

    struct Backup {
        int n = 0;  // from 1, the newest
        FileDataObject document;
    };
    // The rolling backups that can be read, newest first.
    std::vector<Backup> ReadableBackups();
    // Makes backup n the saved game, after the same checks as at start (the game as it is now
    // becomes backup 1), and reloads the game from it. False, with the reason in *error, when
    // the backup cannot be read or nothing can be written now.
    bool RestoreBackup(int n, std::string* error);

    // A stored text decoded and checked as a load checks it: every record whose reader this run
    // knows must read. nullopt, with the reason in *error, otherwise.
    std::optional<FileDataObject> ReadStoredText(const std::string& text, std::string* error) const;
    // Saves the game as it stands and gives the stored text that was written and read back.
    // nullopt, with the reason in *error, when the game cannot be saved now.
    std::optional<std::string> SaveAndReadBack(std::string* error);
    // Writes the document as the saved game (the last good save becomes backup 1) and reloads
    // the game from it; `what` names it in the log. False, with the reason in *error, when it
    // cannot be written now; then the document in memory stays as it was.
    bool ReplaceSavedGame(FileDataObject document, const std::string& what, std::string* error);

    // The latest message for the player, if any; raised on the bus and logged as well.
    const std::optional<SaveNotice>& Notice() const { return notice_; }
    // Where the document in memory came from: "the save", "backup 2", ... or "" for a new game.
    const std::string& LoadedFrom() const { return loadedFrom_; }
    // Every copy had the same damage: the document was restored without its broken fields.
    bool RestoredWithDefaults() const { return restoreDamaged_; }
    // The store could not be read at start: nothing is written to it until it can be.
    bool WaitsForTheStore() const { return storeUnread_; }
    // A reload from another copy of the document is due or running; nothing is saved meanwhile.
    bool ReloadPending() const { return reloadPending_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnLevelSceneLoaded();
    std::optional<FileDataObject> Decode(const std::string& text, bool legacyFirst,
                                         std::string* error) const;
    SaveSlots& Slots();
    // Opens the store for a load: a damaged file is set aside and salvaged, a locked one tried
    // again. False when there is nothing that may be read.
    bool OpenStoreForReading(platform::SettingsStore& store);
    void LoadNewestReadable(platform::SettingsStore& store);
    // What the first record with a known check says is wrong with the document, if anything.
    std::optional<std::string> FirstUnreadableRecord(const FileDataObject& document) const;
    bool CanReplaceSavedGame() const;
    bool StoreReadyForWriting(platform::SettingsStore& store);
    bool WriteDocument(platform::SettingsStore& store);
    void RetryUnreadStore(platform::SettingsStore& store);
    bool SalvageDamagedStore(platform::SettingsStore& store);
    void RequestReload() const;
    void Tell(SaveNotice notice, bool isError);
    void TellCannotSave(const std::string& why);
    std::string WallClockText(bool forFileName) const;

    float autosaveTime_ = 30;
    float autosaveTimeProcess_ = 0;
    bool useSettingsStore_ = true;
    std::string fileExtension_ = ".json";
    bool canSave_ = false;
    std::optional<FileDataObject> currentData_;
    // The text last read back and decoded from "data", or the one restored at the last load.
    std::string lastGoodText_;
    // The stored text the document in memory was decoded from, and where it came from.
    std::string loadedText_;
    std::string loadedFrom_;
    bool restoreDamaged_ = false;
    bool storeUnread_ = false;
    mutable bool reloadPending_ = false;
    bool reloadStarted_ = false;
    mutable std::map<std::string, RecordCheck, std::less<>> recordChecks_;
    // Texts found unreadable in this run, so that a reload never picks them again.
    mutable std::set<std::string> damagedTexts_;
    std::optional<SaveNotice> notice_;
    std::unique_ptr<SaveSlots> slots_;
};

}  // namespace Brimvale::Controllers::Project
