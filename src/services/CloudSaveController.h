#pragma once
// The cloud save of this game: the saved game carried in a file. Export writes the game as it
// stands; import reads a file, checks it as a load checks the save, and holds it until the player
// has compared it with the game being played (the comparison view) and chosen. Taking it keeps
// the game being played as backup 1 (so restoring backup 1 undoes it) and reloads from it.
// Nothing is replaced before that choice, and a file that does not read replaces nothing.

#include <filesystem>
#include <optional>
#include <string>

#include "core/SaveController.h"
#include "core/ServiceSingleton.h"
#include "services/CloudSaveControllerEvents.h"

namespace Brimvale::Controllers {

class CloudSaveController : public ServiceSingleton<CloudSaveController> {
public:
    using EventType = CloudSaveControllerEventType;

    // Saves first, so the file holds the game as it stands. False, with the reason in *error,
    // when the game cannot be saved now or the file cannot be written; the store's own files are
    // never written.
    bool Export(const std::filesystem::path& file, std::string* error);

    // Reads and checks the file, then saves the game being played so both can be compared, and
    // raises CloudDataLoaded (and CloudDataDifferentTimeFound when the two were saved at
    // different times). False, with the reason in *error, and nothing saved or held otherwise.
    bool Import(const std::filesystem::path& file, std::string* error);
    // The imported game waiting for the player's choice, and the file it came from.
    const Project::FileDataObject* PendingImport() const;
    const std::filesystem::path* PendingImportFile() const;
    // Saves the game being played once more and makes the imported one the saved game; the game
    // reloads from it. False, with the reason in *error, when nothing is waiting or it cannot be
    // written; then the game being played stays the saved one.
    bool AcceptImport(std::string* error);
    void DiscardImport() { pending_.reset(); }

protected:
    void OnDisable() override { DiscardImport(); }

private:
    struct Pending {
        std::filesystem::path file;
        std::string storedText;  // read again when taken, so a failed attempt can be repeated
        Project::FileDataObject document;
    };

    Project::SaveController* Save(std::string* error) const;

    std::optional<Pending> pending_;
};

}  // namespace Brimvale::Controllers
