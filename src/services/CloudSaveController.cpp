/*
 * Moves a saved game out to a file and back in, using SaveController for the store and
 * SaveExportFile for the file format. Export saves the running game and writes the stored text
 * with a time stamp. Import only checks a file and keeps it in pending_, announcing it on the bus;
 * the saved game is replaced when AcceptImport is called. All three save the running game on the
 * way and stop with an error text if that fails.
 */
#include "services/CloudSaveController.h"

#include <fmt/format.h>

#include <vector>

#include "core/EventsController.h"
#include "core/FailWith.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Clocks.h"
#include "platform/time/DateTime.h"
#include "services/SaveExportFile.h"

namespace Brimvale::Controllers {

using Project::FileDataObject;
using Project::SaveController;
using Services::SaveExportFile;

SaveController* CloudSaveController::Save(std::string* error) const {
    SaveController* save = SaveController::Instance();
    if (save == nullptr) {
        FailWith(error, "there is no save store");
    }
    return save;
}

bool CloudSaveController::Export(const std::filesystem::path& file, std::string* error) {
    SaveController* save = Save(error);
    if (save == nullptr) {
        return false;
    }
    // The store and the save folder, whichever of them holds the save: an export beside the
    // game's own files must not replace them.
    const platform::PlatformServices& services = engine().services();
    std::vector<SaveExportFile::Guarded> guarded{{save->SaveFolder(), true}};
    if (services.settings != nullptr) {
        guarded.push_back({services.settings->Path(), false});
    }
    // Refused before saving, so a refused export changes nothing.
    if (auto refused = SaveExportFile::RefusedTarget(file, guarded)) {
        return FailWith(error, *refused);
    }
    std::string why;
    // What gets exported is the text read back from the store, so the file matches what was really
    // saved.
    const std::optional<std::string> stored = save->SaveAndReadBack(&why);
    if (!stored) {
        return FailWith(error, "the game could not be saved first: " + why);
    }
    const std::string exportedAt =
        platform::DateTime::FromLocalUnix(engine().clocks().WallUnixSeconds()).ToInvariantString();
    if (!SaveExportFile::Write(file, SaveExportFile::Compose(*stored, exportedAt), guarded, &why)) {
        return FailWith(error, why);
    }
    platform::log::Info("The saved game is exported to {}", file.string());
    return true;
}

// Each check returns before pending_ is assigned, so a failed import leaves an earlier waiting one
// in place.
bool CloudSaveController::Import(const std::filesystem::path& file, std::string* error) {
    SaveController* save = Save(error);
    if (save == nullptr) {
        return false;
    }
    std::string why;
    const std::optional<std::string> content = SaveExportFile::Read(file, &why);
    if (!content) {
        return FailWith(error, why);
    }
    const std::optional<std::string> stored = SaveExportFile::StoredTextOf(*content, &why);
    if (!stored) {
        return FailWith(error, fmt::format("'{}' {}", file.string(), why));
    }
    std::optional<FileDataObject> document = save->ReadStoredText(*stored, &why);
    if (!document) {
        return FailWith(error, fmt::format("the saved game in '{}' {}", file.string(), why));
    }
    // The game being played, as it stands, is what the player compares the import with.
    if (!save->SaveAndReadBack(&why)) {
        return FailWith(error, "the game being played could not be saved first: " + why);
    }
    // Set before the events, so their listeners can already read PendingImport. The text is kept
    // beside the parsed document because AcceptImport parses it afresh.
    pending_ = Pending{file, *stored, std::move(*document)};
    platform::log::Info("A saved game is imported from {}; it waits for the player's choice",
                        file.string());
    EventsController::TriggerEvent(EventType::CloudDataLoaded);
    const FileDataObject* mine = save->CurrentData() ? &*save->CurrentData() : nullptr;
    // Equal save times raise only CloudDataLoaded; a differing time, or no current data to compare
    // with, raises the second event as well.
    if (mine == nullptr || mine->SavedTime() != pending_->document.SavedTime()) {
        EventsController::TriggerEvent(EventType::CloudDataDifferentTimeFound);
    }
    return true;
}

// The pointer refers into pending_, so do not keep it past the next Import or a successful
// AcceptImport.
const FileDataObject* CloudSaveController::PendingImport() const {
    return pending_ ? &pending_->document : nullptr;
}

const std::filesystem::path* CloudSaveController::PendingImportFile() const {
    return pending_ ? &pending_->file : nullptr;
}

bool CloudSaveController::AcceptImport(std::string* error) {
    if (!pending_) {
        return FailWith(error, "no imported game is waiting");
    }
    SaveController* save = Save(error);
    if (save == nullptr) {
        return false;
    }
    // Saved now, the game being played becomes backup 1 as it stands, not as it was saved last.
    std::string why;
    if (!save->SaveAndReadBack(&why)) {
        return FailWith(error,
                        "the game being played could not be saved first, so nothing is "
                        "replaced: " +
                            why);
    }
    // Parsed again rather than moved out of pending_, so if the replacement fails the waiting
    // import is still whole and can be accepted again.
    std::optional<FileDataObject> document = save->ReadStoredText(pending_->storedText, &why);
    if (!document) {
        return FailWith(error, "the imported game " + why);
    }
    const std::string what = fmt::format("The game imported from {}", pending_->file.string());
    if (!save->ReplaceSavedGame(std::move(*document), what, error)) {
        return false;
    }
    // Cleared only after success; every earlier return keeps the import waiting.
    pending_.reset();
    return true;
}

}  // namespace Brimvale::Controllers
