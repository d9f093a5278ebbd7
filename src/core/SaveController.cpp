// The save store. Sections: the controller's life and the document's entries; load (the
// store opened for reading, the newest readable copy chosen, records that do not read); save
// (the store made ready, the document written, read back and kept as a backup); backups; the
// notices for the player.

#include "core/SaveController.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

#include "core/CryptoUtil.h"
#include "core/EventsController.h"
#include "core/FailWith.h"
#include "core/LevelControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveSlots.h"
#include "core/SaveWatcher.h"
#include "core/SceneController.h"
#include "core/TimeController.h"
#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Clocks.h"
#include "platform/time/DateTime.h"

namespace Brimvale::Controllers::Project {

using Gameplay::LevelControllerEvent;
using Utils::CryptoUtil;

// ---- the controller ------------------------------------------------------------------------

namespace {

using platform::StoreCondition;

// A second copy of the game that is closing lets go of the store within a moment.
constexpr int kStoreOpenAttempts = 4;
// With kStoreOpenAttempts at 4, the loop in OpenStoreForReading counts attempts 1, 2 and 3, so a
// locked store is reopened up to three times and a load blocks its thread for about 600 ms at
// worst.
constexpr auto kStoreRetryPause = std::chrono::milliseconds(200);

// ReadOnly counts as readable, so a load goes ahead with a file that cannot be written;
// StoreReadyForWriting is stricter and accepts only Usable. The condition alone is not enough
// here: the store must also be open.
bool Readable(const platform::SettingsStore& store) {
    return store.IsOpen() && (store.Condition() == StoreCondition::Usable ||
                              store.Condition() == StoreCondition::ReadOnly);
}

// An infinite amount saturates at the largest finite one, because JSON would write it as null
// and the next load would lose the whole record. NaN has no value to keep: its reason comes
// back and the save is refused.
std::optional<std::string> MakeNumbersFinite(nlohmann::ordered_json& value,
                                             const std::string& where) {
    // Works in place and depth first, building a path such as "Levels.items[2]" for the messages.
    // Integers, strings and booleans pass through untouched. The first NaN ends the walk, and
    // infinities replaced before it stay replaced in the document.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isnan(number)) {
            return where + " is not a number";
        }
        if (std::isinf(number)) {
            platform::log::Warning("The saved {} is infinite; it is saved as the largest amount",
                                   where);
            // copysign keeps the direction: minus infinity becomes the lowest finite double, not
            // the highest.
            value = std::copysign(std::numeric_limits<double>::max(), number);
        }
    } else if (value.is_object()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (auto why = MakeNumbersFinite(*member, where + "." + member.key())) {
                return why;
            }
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (auto why = MakeNumbersFinite(value[i], where + "[" + std::to_string(i) + "]")) {
                return why;
            }
        }
    }
    return std::nullopt;
}

// Only the first byte changes. The cast to unsigned char is needed because toupper is undefined
// for negative values, which a plain char can hold for bytes above 127.
std::string Capitalised(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

// When the document was saved, as its clock entry says.
std::string SavedTimeOf(const FileDataObject& document) {
    const std::string saved = document.SavedTime();
    return saved.empty() ? "an unknown time" : saved;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares SaveSlots,
// and the unique_ptr member needs the complete type to destroy it.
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

// RequestReload only raises a flag; the reload runs here, at an update, not in the middle of the
// restore or save that asked for it. reloadStarted_ makes it start once, and Load clears both
// flags. Until then later updates only run the autosave timer, whose Save returns at once.
void SaveController::Update() {
    if (reloadPending_ && !reloadStarted_) {
        reloadStarted_ = true;
        if (SceneController* scenes = SceneController::Instance()) {
            scenes->ReloadGame();
        } else {
            Load();
        }
        return;
    }
    autosaveTimeProcess_ += engine().time().deltaTime;
    // The timer restarts from 0, so the overshoot is dropped: with 30 seconds set, a save due at
    // 30.02 puts the next one more than 30 seconds after that. It also restarts when Save refused
    // or failed, so the next try waits a full interval.
    if (autosaveTimeProcess_ > autosaveTime_) {
        Save(false);
        autosaveTimeProcess_ = 0;
    }
}

// Saves on the way into a pause only; coming back from one writes nothing.
void SaveController::OnApplicationPause(bool paused) {
    if (paused) {
        Save(false);
    }
}

void SaveController::OnApplicationQuit() {
    Save(false);
}

// canSave_ starts false, so an autosave, pause or quit before the level scene is loaded writes
// nothing. ReplaceSavedGame closes this gate again, and the next LevelSceneLoaded reopens it.
void SaveController::OnLevelSceneLoaded() {
    canSave_ = true;
}

std::filesystem::path SaveController::SaveFolder() const {
    return std::filesystem::path(engine().services().persistentDataPath) / "save";
}

// Built at the first call and then kept, so useSettingsStore_ and fileExtension_ must have their
// final values before anything asks for the slots; a later change to them has no effect here.
SaveSlots& SaveController::Slots() {
    if (!slots_) {
        platform::PlatformServices& services = engine().services();
        if (useSettingsStore_) {
            slots_ = SaveSlots::InSettingsStore(*services.settings);
        } else {
            slots_ = SaveSlots::InFiles(SaveFolder(), fileExtension_);
        }
    }
    return *slots_;
}

// An existing key is overwritten where it stands, so entries keep their order in the document from
// save to save; a new key goes to the end. The document itself is created on demand, which is how
// a new game gets one.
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

// The first entry with the key decides: when its value is null the answer is false, even if a
// later entry repeats the key. On false, `value` is left as the caller passed it.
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
        // With legacyFirst true the two attempts run legacy, then current: (true) == true, then
        // (false) == true. With legacyFirst false they run current, then legacy.
        const bool legacy = (attempt == 0) == legacyFirst;
        std::string& why = attempt == 0 ? firstError : secondError;
        auto json = legacy ? decodeLegacy(&why) : decodeCurrent(&why);
        if (!json) {
            continue;
        }
        // Getting JSON out is not enough: it must also have the shape of a document. If not, the
        // reason goes into the same slot as a decoding failure and the other format gets its turn.
        if (auto document = FileDataObject::FromJsonText(*json, &why)) {
            return document;
        }
    }
    if (error != nullptr) {
        *error = "could not be decoded (" + firstError + "; " + secondError + ")";
    }
    return std::nullopt;
}

// ---- load ------------------------------------------------------------------------------------

void SaveController::Load() {
    // Each load starts from clean flags, so it is strict about damage again and Save is no longer
    // held back by an earlier request. damagedTexts_ and recordChecks_ are left alone on purpose:
    // a reload relies on what earlier loads found out.
    reloadPending_ = false;
    reloadStarted_ = false;
    restoreDamaged_ = false;
    storeUnread_ = false;
    try {
        platform::SettingsStore* store = engine().services().settings;
        if (store == nullptr) {
            platform::log::Error("The saved game could not be read: there is no settings store");
        } else if (OpenStoreForReading(*store)) {
            LoadNewestReadable(*store);
        }
    } catch (const std::exception& failure) {
        platform::log::Error("The saved game could not be read: {}", failure.what());
    }
    // Raised after a caught failure and when there is nothing to load as well, so listeners must
    // not take it as proof that a document was restored.
    EventsController::TriggerEvent(SaveControllerEvent::GameDataLoaded);
}

bool SaveController::OpenStoreForReading(platform::SettingsStore& store) {
    // A damaged store is not reopened here, because it goes to SalvageDamagedStore below; any
    // other unreadable one gets a fresh try first.
    if (!Readable(store) && store.Condition() != StoreCondition::Damaged) {
        store.Reopen();
    }
    // Only Locked is worth waiting for; any other condition ends the loop at once and is sorted
    // out below.
    for (int attempt = 1;
         store.Condition() == StoreCondition::Locked && attempt < kStoreOpenAttempts; ++attempt) {
        std::this_thread::sleep_for(kStoreRetryPause);
        store.Reopen();
    }
    if (store.Condition() == StoreCondition::Damaged) {
        return SalvageDamagedStore(store);
    }
    if (Readable(store)) {
        if (store.Condition() == StoreCondition::ReadOnly) {
            Tell({"SaveNotice/StoreReadOnly",
                  {},
                  "Your saved game was loaded, but the save file cannot be written; progress is "
                  "not saved until it can be"},
                 true);
        }
        return true;
    }
    if (!store.FileMayExist()) {
        // No file, so no progress that a new game could overwrite.
        return false;
    }
    // From here on Save calls RetryUnreadStore in place of WriteDocument, and CanReplaceSavedGame
    // says no, so the unread progress stays as it is until a new Load clears the flag.
    storeUnread_ = true;
    const bool locked = store.Condition() == StoreCondition::Locked;
    Tell({locked ? "SaveNotice/StoreLocked" : "SaveNotice/StoreUnreadable",
          {},
          locked ? "Your saved game is in use by another program; this game is not saved until "
                   "it is free"
                 : "Your saved game cannot be read right now; this game is not saved until it "
                   "can be"},
         true);
    return false;
}

// Moves the damaged file aside under a name made with the wall clock and goes on with the entries
// that could be recovered. Used by loads and by StoreReadyForWriting; true means the caller may
// continue with the store.
bool SaveController::SalvageDamagedStore(platform::SettingsStore& store) {
    const auto salvage = store.SetAsideAndSalvage(WallClockText(true));
    if (!salvage) {
        // The damaged file is still in place, so it is treated like a store that was not read:
        // saves must not write over it.
        storeUnread_ = true;
        Tell({"SaveNotice/StoreDamagedNotMoved",
              {},
              "Your save file is damaged and could not be set aside; this game is not saved so "
              "that nothing more is lost"},
             true);
        return false;
    }
    const std::string aside = salvage->asidePath.filename().string();
    Tell({"SaveNotice/StoreDamaged",
          {aside, std::to_string(salvage->recoveredEntries)},
          fmt::format("Your save file was damaged; it is kept as {} and what could be read of it "
                      "was recovered",
                      aside)},
         true);
    return true;
}

void SaveController::LoadNewestReadable(platform::SettingsStore& store) {
    // WriteDocument sets this entry to 1 with each save, so a missing entry or a 0 means the
    // legacy format is the likelier one and is tried first.
    const bool legacyFirst = store.GetInt(oldSaveKey).value_or(0) == 0;
    std::vector<SaveCandidate> candidates = Slots().Candidates();
    if (!Readable(store)) {
        // A read ran into trouble that the checks at open did not see.
        if (store.Condition() != StoreCondition::Damaged || !SalvageDamagedStore(store)) {
            storeUnread_ = true;
            return;
        }
        // The first list was read before the store was salvaged, so it has to be read again.
        candidates = Slots().Candidates();
    }

    std::optional<size_t> chosen;
    std::optional<FileDataObject> document;
    // The newest copy that decodes but holds a record that does not read.
    std::optional<size_t> damaged;
    bool anyPresent = false;
    // Ends at the first candidate that decodes and whose known records all read. The ones before
    // it are logged with their reason, and the ones after it are not examined.
    for (size_t i = 0; i < candidates.size() && !chosen; ++i) {
        const SaveCandidate& candidate = candidates[i];
        const SlotText& content = candidate.content;
        if (content.kind == SlotText::Kind::Absent) {
            continue;
        }
        // Tells a first start, where every slot is absent and the player hears nothing, from a
        // saved game that exists but cannot be used.
        anyPresent = true;
        std::string why;
        if (content.kind == SlotText::Kind::NotText) {
            why = "is not a text";
        } else if (content.text.empty()) {
            why = "is empty";
        } else if ((document = Decode(content.text, legacyFirst, &why))) {
            // Compared by content, not by slot, so a backup holding the same text as a rejected
            // save is passed over too.
            if (damagedTexts_.contains(content.text)) {
                why = "holds a record that could not be read";
            } else if (auto record = FirstUnreadableRecord(*document)) {
                why = *record;
                damagedTexts_.insert(content.text);
            } else {
                chosen = i;
                continue;
            }
            // Keeps the earliest index: if candidates 0 and 2 are both damaged, 0 stays. The
            // document is then dropped, so that after the loop `document` is filled only when a
            // candidate was chosen.
            damaged = damaged.value_or(i);
            document.reset();
        }
        // Only the main slot is copied to the quarantine here, since the next save overwrites it.
        // An empty text has nothing worth keeping.
        const bool keptAside = candidate.key == SaveSlots::mainKey && !content.text.empty() &&
                               Slots().Quarantine(content.text);
        platform::log::Error("{} {}{}", Capitalised(candidate.label), why,
                             keptAside ? "; it is kept aside" : "");
    }

    if (!chosen && damaged) {
        // Every copy that decodes has the same damage: what reads of the newest is restored,
        // the broken fields start afresh, and the original stays aside.
        chosen = damaged;
        // Decoded again because the loop dropped its result; no reason is asked for, as this text
        // has decoded once already.
        document = Decode(candidates[*damaged].content.text, legacyFirst, nullptr);
        // This makes AcceptDamagedRecord let the broken records through. Without it each of them
        // would ask for another reload, which would end at the same copy again.
        restoreDamaged_ = true;
        // The chosen copy may be a backup, which the loop did not put aside.
        Slots().Quarantine(candidates[*damaged].content.text);
        Tell({"SaveNotice/RestoredWithDefaults",
              {},
              "Parts of your saved game could not be read and start afresh; the original is kept "
              "aside"},
             true);
    }
    if (!chosen || !document) {
        loadedFrom_.clear();
        loadedText_.clear();
        // loadedFrom_ and loadedText_ are empty now, which marks a new game; the player is told
        // only if there was something to lose.
        if (anyPresent) {
            Tell({"SaveNotice/NothingReadable",
                  {},
                  "Your saved game could not be read; it is kept aside and a new game has started"},
                 true);
        }
        return;
    }
    const SaveCandidate& source = candidates[*chosen];
    loadedFrom_ = source.label;
    // This must be the stored text exactly as read, because AcceptDamagedRecord adds it to
    // damagedTexts_ and the next load compares candidates with that set.
    loadedText_ = source.content.text;
    // lastGoodText_ is encoded afresh from the parsed document instead of copied from the slot, so
    // a save that was read in the legacy format enters the backups in the current one.
    currentData_ = std::move(document);
    // A damaged copy never becomes a backup; its original is in the quarantine already.
    lastGoodText_ =
        restoreDamaged_ ? std::string() : CryptoUtil::SerializeToBinary(currentData_->ToJsonText());
    // Skipped for a damaged restore, which has raised its own notice: Tell keeps only the latest,
    // so a second one would replace it.
    if (source.key != SaveSlots::mainKey && !restoreDamaged_) {
        const std::string when = SavedTimeOf(*currentData_);
        Tell({"SaveNotice/BackupRestored",
              {source.label, when},
              fmt::format("Your last save could not be read; {} from {} was restored", source.label,
                          when)},
             false);
    }
}

std::optional<std::string> SaveController::FirstUnreadableRecord(
    const FileDataObject& document) const {
    for (const DataObject& entry : document.DataObjects) {
        // Passes entries that are null or have no known check. Checks are noted as records are
        // read, so the first load of a run may know few of them; damage it misses comes to light
        // in AcceptDamagedRecord, and the reload that follows knows more.
        const auto check = recordChecks_.find(entry.Key);
        if (check == recordChecks_.end() || !entry.Value || entry.Value->is_null()) {
            continue;
        }
        std::string damage;
        if (!check->second(*entry.Value, entry.Key, &damage)) {
            return "holds a record that cannot be read: " + damage;
        }
    }
    return std::nullopt;
}

void SaveController::NoteRecordCheck(const std::string& key, RecordCheck check) const {
    recordChecks_[key] = check;
}

// Called when a record fails to read while the game is being restored. The answer depends on the
// kind of load: true tells the caller to go on without the broken fields, false that a reload is
// coming and this restore is void.
bool SaveController::AcceptDamagedRecord(const std::string& key, const std::string& damage) const {
    if (restoreDamaged_) {
        platform::log::Warning(
            "The saved record \"{}\" is restored without what cannot be read, which starts "
            "afresh: {}",
            key, damage);
        return true;
    }
    platform::log::Error(
        "The saved record \"{}\" of {} cannot be read ({}); nothing is saved and the newest copy "
        "of the saved game that reads is loaded instead",
        key, loadedFrom_.empty() ? "the game in memory" : loadedFrom_, damage);
    // Marking the text before the reload is what moves the next load on to another copy. If no
    // other copy reads, that load comes back to the newest damaged one with restoreDamaged_ set,
    // so the reloads come to an end.
    damagedTexts_.insert(loadedText_);
    RequestReload();
    return false;
}

void SaveController::RequestReload() const {
    // Save refuses from this moment until Load clears the flag, so a half-restored game is not
    // written in between. The flag is mutable because const restore code gets here.
    reloadPending_ = true;
}

// ---- save ------------------------------------------------------------------------------------

void SaveController::Save(bool skipPrepareData) {
    // A refusal is silent: no event and no notice. Callers that need the outcome, such as
    // ReplaceSavedGame, use a SaveWatcher.
    if (!canSave_ || reloadPending_) {
        return;
    }
    try {
        // Controllers put their current records in here, so it must run before the document is
        // encoded. ForceReplaceCurrentData skips it, or the running game would overwrite the
        // entries of the replacement.
        if (!skipPrepareData) {
            EventsController::TriggerEvent(SaveControllerEvent::PrepareSaveData);
        }
        if (!currentData_) {
            currentData_.emplace();
        }
        platform::SettingsStore* store = engine().services().settings;
        if (store == nullptr) {
            platform::log::Error("The game could not be saved: there is no settings store");
            return;
        }
        if (storeUnread_) {
            RetryUnreadStore(*store);
            return;
        }
        if (!WriteDocument(*store)) {
            return;
        }
    } catch (const std::exception& failure) {
        platform::log::Error("The game could not be saved: {}", failure.what());
        return;
    }
    // Each refusal or failure above returns first, so this event means the document was written,
    // read back and decoded.
    EventsController::TriggerEvent(SaveControllerEvent::GameDataSaved);
}

void SaveController::RetryUnreadStore(platform::SettingsStore& store) {
    store.Reopen();
    // Damaged counts as well, because the reload leads to OpenStoreForReading, which salvages it.
    // The store is loaded and not written: the game in memory did not start from that progress and
    // gives way to it.
    if (Readable(store) || store.Condition() == StoreCondition::Damaged) {
        Tell({"SaveNotice/StoreReadableAgain",
              {},
              "Your saved game can be read again and is loaded now"},
             false);
        RequestReload();
        return;
    }
    platform::log::Error(
        "The game is not saved: the saved game could not be read at start ({}) and is not "
        "overwritten; trying again at the next save",
        ToString(store.Condition()));
}

bool SaveController::StoreReadyForWriting(platform::SettingsStore& store) {
    // This game was loaded from the store, so a damaged one may be salvaged and written over.
    if (store.Condition() == StoreCondition::Damaged && !SalvageDamagedStore(store)) {
        return false;
    }
    // Gives a locked or read-only store a new chance at each save, so saving resumes without a
    // restart once the file is free.
    if (!store.IsOpen() || store.Condition() != StoreCondition::Usable) {
        store.Reopen();
    }
    if (store.IsOpen() && store.Condition() == StoreCondition::Usable) {
        return true;
    }
    TellCannotSave(fmt::format("the save file is {}", ToString(store.Condition())));
    return false;
}

// Tell compares the whole text, so the same reason at every autosave reaches the player once,
// while a new reason raises a new notice.
void SaveController::TellCannotSave(const std::string& why) {
    Tell({"SaveNotice/CannotSave",
          {why},
          fmt::format("Progress cannot be saved right now ({}); the game keeps trying", why)},
         true);
}

// Checks the numbers, readies the store, writes backup and document together, then verifies by
// reading back. Each step returns false before the next can run, and the fields that describe the
// last good save change only at the very end.
bool SaveController::WriteDocument(platform::SettingsStore& store) {
    // All entries are checked before the store is touched, so a NaN in the last one still leaves
    // the previous save and its backups unchanged.
    for (DataObject& entry : currentData_->DataObjects) {
        if (!entry.Value) {
            continue;
        }
        if (auto why = MakeNumbersFinite(*entry.Value, entry.Key)) {
            platform::log::Error("The game could not be saved: {}; the previous save is kept",
                                 *why);
            TellCannotSave("a saved value is not a number");
            return false;
        }
    }
    if (!StoreReadyForWriting(store)) {
        platform::log::Error("The game could not be saved: the settings store is {}{}",
                             ToString(store.Condition()),
                             store.Error().empty() ? "" : ": " + store.Error());
        return false;
    }
    const std::string encoded = CryptoUtil::SerializeToBinary(currentData_->ToJsonText());
    // No backup is pushed when there is no good text yet (a new game or a damaged restore) or when
    // the document has not changed; pushing equal texts would crowd older states out of the
    // rolling backups.
    SaveSlots& slots = Slots();
    // The last good document becomes the newest backup in the same commit as the new one.
    bool written =
        lastGoodText_.empty() || lastGoodText_ == encoded || slots.PushBackup(lastGoodText_);
    // The && chain stops at the first failure: nothing further is staged and Commit is not called.
    written = written && slots.Write(SaveSlots::mainKey, encoded);
    written = written && store.SetInt(oldSaveKey, 1);
    if (!written || !slots.Commit() || !store.Flush()) {
        platform::log::Error("The game could not be saved; the previous save is kept");
        TellCannotSave(store.Error().empty() ? "the save could not be written" : store.Error());
        return false;
    }
    // Only a document that reads back and decodes counts as good, and only a good one ever
    // becomes a backup.
    const SlotText readBack = slots.Read(SaveSlots::mainKey);
    // After a mismatch lastGoodText_ keeps its old value, so the text that failed is not the one
    // the next save pushes as a backup.
    if (readBack.kind != SlotText::Kind::Text || readBack.text != encoded ||
        !Decode(readBack.text, false, nullptr)) {
        platform::log::Error(
            "The saved game did not read back as written; the previous good save stays the "
            "newest backup");
        TellCannotSave("the save did not read back as written");
        return false;
    }
    // Saving A, B and C in turn shows the rotation: writing B pushes A, and writing C pushes B.
    // loadedText_ follows, so that damage reported later is pinned on the text now in the store.
    lastGoodText_ = encoded;
    loadedText_ = encoded;
    loadedFrom_ = "the save";
    return true;
}

// Makes no checks of its own. If Save refuses or fails, the new document stays in memory;
// ReplaceSavedGame is the variant that puts the old one back.
void SaveController::ForceReplaceCurrentData(FileDataObject document) {
    currentData_ = std::move(document);
    Save(true);
}

std::vector<SaveController::Backup> SaveController::ReadableBackups() {
    std::vector<Backup> backups;
    for (int n = 1; n <= SaveSlots::backupCount; ++n) {
        const SlotText content = Slots().Read(SaveSlots::BackupKey(n));
        if (content.kind != SlotText::Kind::Text) {
            continue;
        }
        // A backup that does not decode is left out, and n stays the slot number: with backup 1
        // broken the list starts at 2. Record checks are not run here, so RestoreBackup can still
        // refuse a listed backup.
        if (auto document = Decode(content.text, false, nullptr)) {
            backups.push_back({n, std::move(*document)});
        }
    }
    return backups;
}

bool SaveController::RestoreBackup(int n, std::string* error) {
    if (n < 1 || n > SaveSlots::backupCount) {
        return FailWith(error,
                        fmt::format("there are backups 1 to {} only", SaveSlots::backupCount));
    }
    // Tested before the slot is read, so the caller gets this reason first; ReplaceSavedGame tests
    // it again for its other callers.
    if (!CanReplaceSavedGame()) {
        return FailWith(error, "a backup can be restored only while the game can save");
    }
    const SlotText content = Slots().Read(SaveSlots::BackupKey(n));
    if (content.kind == SlotText::Kind::Absent) {
        return FailWith(error, fmt::format("there is no backup {}", n));
    }
    // Stands for a slot that holds something other than text; for text, ReadStoredText supplies
    // the reason. The pieces join up as, for example, "backup 2 is not a text".
    std::string why = "is not a text";
    std::optional<FileDataObject> document;
    if (content.kind == SlotText::Kind::Text) {
        document = ReadStoredText(content.text, &why);
    }
    if (!document) {
        return FailWith(error, fmt::format("backup {} {}", n, why));
    }
    return ReplaceSavedGame(std::move(*document), fmt::format("Backup {}", n), error);
}

std::optional<FileDataObject> SaveController::ReadStoredText(const std::string& text,
                                                             std::string* error) const {
    std::optional<FileDataObject> document = Decode(text, false, error);
    if (document) {
        if (auto record = FirstUnreadableRecord(*document)) {
            FailWith(error, *record);
            document.reset();
        }
    }
    return document;
}

// All three must hold: the level scene is loaded, no reload is due, and the store was read.
// Otherwise Save would return without writing the document.
bool SaveController::CanReplaceSavedGame() const {
    return canSave_ && !reloadPending_ && !storeUnread_;
}

std::optional<std::string> SaveController::SaveAndReadBack(std::string* error) {
    if (!CanReplaceSavedGame()) {
        FailWith(error,
                 "the game can be saved only while the resort is loaded and the saved game "
                 "has been read");
        return std::nullopt;
    }
    // Must exist before Save runs, since Save returns nothing and the watcher is how its success
    // is seen.
    SaveWatcher watcher;
    Save(false);
    if (!watcher.saved) {
        FailWith(error, notice_ ? notice_->text : "the game could not be saved (see the log)");
        return std::nullopt;
    }
    // WriteDocument has just set this to the text it wrote and verified.
    return lastGoodText_;
}

bool SaveController::ReplaceSavedGame(FileDataObject document, const std::string& what,
                                      std::string* error) {
    if (!CanReplaceSavedGame()) {
        return FailWith(error, "the saved game can be replaced only while the game can save");
    }
    // Kept so that a failed write can be undone in memory; the replacement takes its place before
    // Save runs.
    std::optional<FileDataObject> previous = std::move(currentData_);
    SaveWatcher watcher;
    ForceReplaceCurrentData(std::move(document));
    if (!watcher.saved) {
        // The next save must write the game that runs, not entries left over from the other one.
        currentData_ = std::move(previous);
        return FailWith(error, what + " could not be written as the saved game (see the log)");
    }
    platform::log::Warning("{} is the saved game now; the game reloads from it", what);
    // reloadPending_ holds saves back only until Load clears it, which is before the level scene
    // is loaded again. canSave_ covers the rest, so the old game's records cannot be written over
    // the replacement.
    canSave_ = false;
    RequestReload();
    return true;
}

void SaveController::DeleteSavedData() {
    platform::SettingsStore* store = engine().services().settings;
    if (store == nullptr || !store->DeleteAll() || !store->Flush()) {
        platform::log::Error("The saved settings could not be deleted");
    }
    // The file variant is deleted whichever store is in use, and also when deleting the settings
    // failed.
    SaveSlots::InFiles(SaveFolder(), fileExtension_)->DeleteAll();
    // With no last good text, the next save pushes no backup of the deleted game. currentData_ is
    // not touched, so the document in memory lives on.
    lastGoodText_.clear();
    loadedText_.clear();
    loadedFrom_.clear();
}

// ---- notices ---------------------------------------------------------------------------------

void SaveController::Tell(SaveNotice notice, bool isError) {
    // The log gets every call; the event below is raised only when the term or the text differs
    // from the latest notice. Since only the latest is compared, notices A, B, A are raised three
    // times.
    if (isError) {
        platform::log::Error("Notice for the player: {}", notice.text);
    } else {
        platform::log::Warning("Notice for the player: {}", notice.text);
    }
    // A state that lasts (a read-only file) is told once, not at every save.
    if (notice_ && notice_->term == notice.term && notice_->text == notice.text) {
        return;
    }
    // Stored before the event goes out, so a listener that asks Notice() already sees the new one.
    notice_ = std::move(notice);
    EventsController::TriggerEvent(SaveNoticeEvent::NoticeRaised, notice_->text);
}

std::string SaveController::WallClockText(bool forFileName) const {
    const platform::DateTime now =
        platform::DateTime::FromLocalUnix(engine().clocks().WallUnixSeconds());
    // The file name form has only digits and a hyphen, which suits file names. Fields run from
    // year to second and are padded with zeros (7 becomes 07), so such names sort by time.
    return forFileName ? fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(),
                                     now.Day(), now.Hour(), now.Minute(), now.Second())
                       : now.ToInvariantString();
}

}  // namespace Brimvale::Controllers::Project
