#include "core/SaveController.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SettingsStore.h"

namespace Brimvale::Controllers::Project {

using Gameplay::LevelControllerEvent;
using Utils::CryptoUtil;

// ---- the document ------------------------------------------------------------------------

DataObject::DataObject(std::string key, std::unique_ptr<nlohmann::ordered_json> value)
    : Key(std::move(key)), Value(std::move(value)) {}
DataObject::DataObject(DataObject&&) noexcept = default;
DataObject& DataObject::operator=(DataObject&&) noexcept = default;
DataObject::~DataObject() = default;

FileDataObject::FileDataObject() = default;
FileDataObject::FileDataObject(FileDataObject&&) noexcept = default;
FileDataObject& FileDataObject::operator=(FileDataObject&&) noexcept = default;
FileDataObject::~FileDataObject() = default;

std::string FileDataObject::ToJsonText() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const DataObject& entry : DataObjects) {
        entries.push_back(
            {{"Key", entry.Key}, {"Value", entry.Value ? *entry.Value : nlohmann::ordered_json()}});
    }
    return nlohmann::ordered_json{{"FileName", FileName}, {"DataObjects", std::move(entries)}}
        .dump();
}

std::optional<FileDataObject> FileDataObject::FromJsonText(const std::string& text,
                                                           std::string* error) {
    auto fail = [error](std::string why) -> std::optional<FileDataObject> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return fail("the document is not JSON");
    }
    if (!parsed.is_object() || !parsed.contains("DataObjects") ||
        !parsed["DataObjects"].is_array()) {
        return fail("the document has no \"DataObjects\" list");
    }
    FileDataObject document;
    if (parsed.contains("FileName") && parsed["FileName"].is_string()) {
        document.FileName = parsed["FileName"].get<std::string>();
    }
    for (auto& entry : parsed["DataObjects"]) {
        if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string()) {
            return fail("an entry of the document has no \"Key\" text");
        }
        auto value = std::make_unique<nlohmann::ordered_json>(
            entry.contains("Value") ? std::move(entry["Value"]) : nlohmann::ordered_json());
        document.DataObjects.emplace_back(entry["Key"].get<std::string>(), std::move(value));
    }
    return document;
}

// ---- where the encoded text lives ------------------------------------------------------------

enum class SaveSlot { Main, Backup, Quarantine };

class SaveStorage {
public:
    virtual ~SaveStorage() = default;
    virtual std::optional<std::string> Read(SaveSlot slot) = 0;
    // Staged until the settings store is flushed (file slots are written at once, atomically).
    virtual bool Write(SaveSlot slot, const std::string& text) = 0;
    virtual void DeleteAll() = 0;
};

namespace {

const char* KeyOf(SaveSlot slot) {
    switch (slot) {
        case SaveSlot::Main:
            return SaveController::defaultFileName;
        case SaveSlot::Backup:
            return SaveController::backupKey;
        case SaveSlot::Quarantine:
            return SaveController::quarantineKey;
    }
    return SaveController::defaultFileName;
}

class SettingsStoreStorage final : public SaveStorage {
public:
    explicit SettingsStoreStorage(platform::SettingsStore& store) : store_(store) {}
    std::optional<std::string> Read(SaveSlot slot) override {
        return store_.GetString(KeyOf(slot));
    }
    bool Write(SaveSlot slot, const std::string& text) override {
        return store_.SetString(KeyOf(slot), text);
    }
    void DeleteAll() override {}

private:
    platform::SettingsStore& store_;
};

class FileStorage final : public SaveStorage {
public:
    FileStorage(std::filesystem::path directory, std::string extension)
        : directory_(std::move(directory)), extension_(std::move(extension)) {}

    std::optional<std::string> Read(SaveSlot slot) override {
        EnsureDirectory();
        return platform::AtomicFile::ReadWhole(PathOf(slot));
    }
    bool Write(SaveSlot slot, const std::string& text) override {
        if (!EnsureDirectory()) {
            return false;
        }
        std::string error;
        if (!platform::AtomicFile::WriteAtomically(PathOf(slot), text, &error)) {
            platform::log::Error("Could not write the save file {}: {}", PathOf(slot).string(),
                                 error);
            return false;
        }
        return true;
    }
    void DeleteAll() override {
        std::error_code failure;
        std::filesystem::remove_all(directory_, failure);
        if (failure) {
            platform::log::Error("Could not delete the save directory {}: {}", directory_.string(),
                                 failure.message());
        }
    }

private:
    std::filesystem::path PathOf(SaveSlot slot) const {
        return directory_ / (std::string(KeyOf(slot)) + extension_);
    }
    bool EnsureDirectory() {
        std::error_code failure;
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

// ---- the controller ------------------------------------------------------------------------

SaveController::SaveController() = default;
SaveController::~SaveController() = default;

void SaveController::Configure(platform::FieldReader& fields) {
    fields.Field("autosaveTime", autosaveTime_);
    fields.Field("useSettingsStore", useSettingsStore_);
    fields.Field("fileExtension", fileExtension_);
}

void SaveController::OnEnable() {
    EventsController::RegisterListener(LevelControllerEvent::LevelSceneLoaded, this,
                                       &SaveController::OnLevelSceneLoaded);
}

void SaveController::OnDisable() {
    EventsController::UnregisterListener(LevelControllerEvent::LevelSceneLoaded, this,
                                         &SaveController::OnLevelSceneLoaded);
}

void SaveController::Start() {
    Load();
}

void SaveController::Update() {
    autosaveTimeProcess_ += engine().time().deltaTime;
    if (autosaveTimeProcess_ > autosaveTime_) {
        Save(false);
        autosaveTimeProcess_ = 0;
    }
}

void SaveController::OnApplicationPause(bool paused) {
    if (paused) {
        Save(false);
    }
}

void SaveController::OnApplicationQuit() {
    Save(false);
}

void SaveController::OnLevelSceneLoaded() {
    canSave_ = true;
}

SaveStorage& SaveController::Storage() {
    if (!storage_) {
        platform::PlatformServices& services = engine().services();
        if (useSettingsStore_) {
            storage_ = std::make_unique<SettingsStoreStorage>(*services.settings);
        } else {
            storage_ = std::make_unique<FileStorage>(
                std::filesystem::path(services.persistentDataPath) / "save", fileExtension_);
        }
    }
    return *storage_;
}

void SaveController::SetData(const std::string& key, const nlohmann::ordered_json& value) {
    if (!currentData_) {
        currentData_.emplace();
    }
    for (DataObject& entry : currentData_->DataObjects) {
        if (entry.Key == key) {
            *entry.Value = value;
            return;
        }
    }
    currentData_->DataObjects.emplace_back(key, std::make_unique<nlohmann::ordered_json>(value));
}

bool SaveController::TryGetData(const std::string& key, nlohmann::ordered_json& value) const {
    if (!currentData_) {
        return false;
    }
    for (const DataObject& entry : currentData_->DataObjects) {
        if (entry.Key == key) {
            if (!entry.Value || entry.Value->is_null()) {
                return false;
            }
            value = *entry.Value;
            return true;
        }
    }
    return false;
}

std::optional<FileDataObject> SaveController::Decode(const std::string& text, bool legacyFirst,
                                                     std::string* error) const {
    const platform::BuildSettings* build = engine().services().build;
    const std::string key = build != nullptr ? build->Get("legacySaveKey") : std::string();
    const std::string iv = build != nullptr ? build->Get("legacySaveIV") : std::string();
    auto decodeCurrent = [&](std::string* why) {
        return CryptoUtil::DeserializeFromBinary(text, why);
    };
    auto decodeLegacy = [&](std::string* why) { return CryptoUtil::Decrypt(text, key, iv, why); };

    // The flag says which format was written; when it is wrong (settings wiped, file kept),
    // the other format is tried before the save is given up.
    std::string firstError;
    std::string secondError;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool legacy = (attempt == 0) == legacyFirst;
        std::string& why = attempt == 0 ? firstError : secondError;
        auto json = legacy ? decodeLegacy(&why) : decodeCurrent(&why);
        if (!json) {
            continue;
        }
        if (auto document = FileDataObject::FromJsonText(*json, &why)) {
            return document;
        }
    }
    if (error != nullptr) {
        *error = firstError + "; " + secondError;
    }
    return std::nullopt;
}

void SaveController::Load() {
    try {
        platform::SettingsStore* store = engine().services().settings;
        if (store == nullptr || (!store->IsOpen() && !store->Reopen())) {
            platform::log::Error(
                "The saved game could not be read: the settings store is not available");
        } else if (auto text = Storage().Read(SaveSlot::Main); text && !text->empty()) {
            const bool legacyFirst = store->GetInt(oldSaveKey).value_or(0) == 0;
            std::string error;
            if (auto document = Decode(*text, legacyFirst, &error)) {
                lastGoodText_ = CryptoUtil::SerializeToBinary(document->ToJsonText());
                currentData_ = std::move(document);
            } else {
                // Never let the next save overwrite the only copy of a document we cannot read.
                platform::log::Error(
                    "The saved game could not be decoded ({}); it is kept under \"{}\"", error,
                    quarantineKey);
                Storage().Write(SaveSlot::Quarantine, *text);
                if (auto backup = Storage().Read(SaveSlot::Backup); backup && !backup->empty()) {
                    if (auto restored = Decode(*backup, false, &error)) {
                        platform::log::Warning("The last good copy of the saved game was restored");
                        lastGoodText_ = *backup;
                        currentData_ = std::move(restored);
                    } else {
                        platform::log::Error(
                            "The backup of the saved game could not be decoded either ({})", error);
                    }
                }
                store->Flush();
            }
        }
    } catch (const std::exception& failure) {
        platform::log::Error("The saved game could not be read: {}", failure.what());
    }
    EventsController::TriggerEvent(SaveControllerEvent::GameDataLoaded);
}

void SaveController::Save(bool skipPrepareData) {
    if (!canSave_) {
        return;
    }
    try {
        if (!skipPrepareData) {
            EventsController::TriggerEvent(SaveControllerEvent::PrepareSaveData);
        }
        if (!currentData_) {
            currentData_.emplace();
        }
        platform::SettingsStore* store = engine().services().settings;
        if (store == nullptr || (!store->IsOpen() && !store->Reopen())) {
            platform::log::Error(
                "The game could not be saved: the settings store is not available{}",
                store != nullptr ? ": " + store->Error() : std::string());
            return;
        }
        const std::string encoded = CryptoUtil::SerializeToBinary(currentData_->ToJsonText());
        bool written = true;
        if (!lastGoodText_.empty() && lastGoodText_ != encoded) {
            written = Storage().Write(SaveSlot::Backup, lastGoodText_);
        }
        written = written && Storage().Write(SaveSlot::Main, encoded);
        written = written && store->SetInt(oldSaveKey, 1);
        if (!written || !store->Flush()) {
            platform::log::Error("The game could not be saved; the previous save is kept");
            return;
        }
        lastGoodText_ = encoded;
    } catch (const std::exception& failure) {
        platform::log::Error("The game could not be saved: {}", failure.what());
        return;
    }
    EventsController::TriggerEvent(SaveControllerEvent::GameDataSaved);
}

void SaveController::ForceReplaceCurrentData(FileDataObject document) {
    currentData_ = std::move(document);
    Save(true);
}

void SaveController::DeleteSavedData() {
    platform::SettingsStore* store = engine().services().settings;
    if (store == nullptr || !store->DeleteAll() || !store->Flush()) {
        platform::log::Error("The saved settings could not be deleted");
    }
    FileStorage(std::filesystem::path(engine().services().persistentDataPath) / "save",
                fileExtension_)
        .DeleteAll();
    lastGoodText_.clear();
}

}  // namespace Brimvale::Controllers::Project
