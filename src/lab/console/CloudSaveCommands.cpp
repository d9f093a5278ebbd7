// The cloud save's console commands, reached through `save`:
//   save export <file>            the game as it stands, saved and written to the file
//   save import <file>            the file checked as a load checks the save; the comparison
//                                 with the game being played opens (keep mine / take it there)
//   save import <file> --accept   the same, then the imported game is taken at once
// The path is one word and taken as it is: no shell, no expansion of "~" or variables.

#include <nlohmann/json.hpp>

#include "core/SaveController.h"
#include "lab/console/Console.h"
#include "platform/locale/Localization.h"
#include "platform/time/Engine.h"
#include "services/CloudSaveController.h"
#include "ui/services/CloudSaveComparePresenter.h"

namespace Brimvale {
namespace {

using Controllers::CloudSaveController;
using Controllers::Project::FileDataObject;
using Controllers::Project::SaveController;
using nlohmann::ordered_json;
using Presenter = UI::CloudSaveComparePresenter;

constexpr const char* kAccept = "--accept";

CloudSaveController& Cloud() {
    CloudSaveController* cloud = CloudSaveController::Instance();
    if (cloud == nullptr) {
        throw CommandError("the cloud save is not loaded yet");
    }
    return *cloud;
}

ordered_json Summary(const FileDataObject& document) {
    const Presenter::Summary summary = Presenter::Summarise(document);
    const platform::Engine* engine = platform::Engine::Current();
    const auto* terms =
        engine != nullptr ? engine->FindFacility<platform::Localization>() : nullptr;
    return {{"playTime", summary.playTime},
            {"money", summary.money},
            {"resort", summary.resort},
            {"resortName", terms != nullptr && !summary.resortTerm.empty()
                               ? ordered_json(terms->Get(summary.resortTerm))
                               : ordered_json()},
            {"savedAt", summary.savedAt.empty() ? ordered_json() : ordered_json(summary.savedAt)}};
}

ordered_json Export(const std::string& file) {
    std::string error;
    if (!Cloud().Export(file, &error)) {
        throw CommandError("nothing was exported: " + error);
    }
    const SaveController* save = SaveController::Instance();
    ordered_json answer{{"exported", file}};
    if (save != nullptr && save->CurrentData()) {
        answer.update(Summary(*save->CurrentData()));
    }
    return answer;
}

ordered_json Import(const std::string& file, bool accept) {
    CloudSaveController& cloud = Cloud();
    std::string error;
    if (!cloud.Import(file, &error)) {
        throw CommandError("the import is refused, nothing was changed: " + error);
    }
    const Presenter presenter;
    ordered_json answer{
        {"import", file},
        {"mine", presenter.Mine() != nullptr ? Summary(*presenter.Mine()) : ordered_json()},
        {"imported", Summary(*presenter.Imported())}};
    if (!accept) {
        answer["waitsFor"] = "the comparison view: keep mine or take the imported one";
        return answer;
    }
    if (!cloud.AcceptImport(&error)) {
        throw CommandError("the import was read but not taken, nothing was changed: " + error);
    }
    answer["accepted"] = true;
    answer["reloading"] = true;
    return answer;
}

}  // namespace

ordered_json RunCloudSaveCommand(const Console::Arguments& arguments) {
    const std::string usage = "save export <file> | save import <file> [--accept]";
    if (arguments.size() == 2 && arguments[0] == "export") {
        return Export(arguments[1]);
    }
    if (arguments.size() >= 2 && arguments.size() <= 3 && arguments[0] == "import" &&
        (arguments.size() == 2 || arguments[2] == kAccept)) {
        return Import(arguments[1], arguments.size() == 3);
    }
    throw CommandError("usage: " + usage);
}

}  // namespace Brimvale
