#pragma once
// The whole game state as one document of key/value entries. Controllers put fresh records in
// on PrepareSaveData and read theirs back when they restore; the store encodes the document and
// writes it to the settings store (or a file) every autosaveTime seconds, on pause and on quit.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ServiceSingleton.h"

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

    std::string ToJsonText() const;
    // nullopt (reason in *error) when the text is not a document of this shape.
    static std::optional<FileDataObject> FromJsonText(const std::string& text, std::string* error);
};

class SaveStorage;

class SaveController : public ServiceSingleton<SaveController> {
public:
    static constexpr const char* defaultFileName = "data";
    static constexpr const char* oldSaveKey = "isAES";
    // Where an undecodable document is moved aside, and where the last good one is kept.
    static constexpr const char* quarantineKey = "data.quarantine";
    static constexpr const char* backupKey = "data.backup";

    SaveController();
    ~SaveController() override;

    void Configure(platform::FieldReader& fields) override;

    void SetData(const std::string& key, const nlohmann::ordered_json& value);
    // A fresh copy of the first entry with the key; false when absent or empty.
    bool TryGetData(const std::string& key, nlohmann::ordered_json& value) const;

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

    float autosaveTime() const { return autosaveTime_; }
    bool useSettingsStore() const { return useSettingsStore_; }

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
    SaveStorage& Storage();

    float autosaveTime_ = 30;
    float autosaveTimeProcess_ = 0;
    bool useSettingsStore_ = true;
    std::string fileExtension_ = ".json";
    bool canSave_ = false;
    std::optional<FileDataObject> currentData_;
    std::string lastGoodText_;
    std::unique_ptr<SaveStorage> storage_;
};

}  // namespace Brimvale::Controllers::Project
