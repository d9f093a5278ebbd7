/*
 * Keeps the completed tutorial steps in memory, restores them from the save on Start and writes
 * them back when the save controller announces PrepareSaveData. Two lists run side by side: one
 * answers whether a step is done, the other remembers which completions analytics has already been
 * told about. SetStepAsCompleted updates both and then tells listeners. Saving depends on Start
 * having run, which the restored_ flag tracks.
 */
#include "tutorial/TutorialController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "platform/log/Log.h"
#include "services/AnalyticsUtil.h"
#include "platform/time/Engine.h"
#include "tutorial/TutorialObject.h"

namespace Brimvale::Controllers {
namespace {

using Project::SaveController;
using Project::SaveControllerEvent;

// Reads a saved list of step values. A list that does not read makes the save count as
// unreadable (core/SaveRecords.h); a number that names no step is left out.
std::vector<TutorialStepType> ReadSteps(const SaveController& save, const char* key) {
    std::vector<int32_t> saved;
    std::vector<TutorialStepType> steps;
    if (!TryGetRecord(save, key, saved)) {
        return steps;
    }
    const auto& known = AllTutorialSteps();
    for (const int32_t value : saved) {
        const auto step = static_cast<TutorialStepType>(value);
        // The cast accepts any number, so the value is checked against the known steps before it
        // is kept. A saved list of two known steps and one unknown number gives two steps and one
        // warning.
        if (std::find(known.begin(), known.end(), step) == known.end()) {
            platform::log::Warning(
                "The saved record \"{}\" names no tutorial step {}; it is left out", key, value);
            continue;
        }
        steps.push_back(step);
    }
    return steps;
}

nlohmann::ordered_json StepsAsJson(const std::vector<TutorialStepType>& steps) {
    // Starts as an explicit array so that an empty list is saved as [] and not as null, the value
    // of a default-constructed json object.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (TutorialStepType step : steps) {
        list.push_back(static_cast<int32_t>(step));
    }
    return list;
}

}  // namespace

void TutorialController::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &TutorialController::OnPrepareSaveData);
}

void TutorialController::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &TutorialController::OnPrepareSaveData);
}

void TutorialController::Start() {
    if (const SaveController* save = SaveController::Instance()) {
        completedSteps_ = ReadSteps(*save, completedStepsKey);
        loggedCompletedSteps_ = ReadSteps(*save, loggedCompletedStepsKey);
    }
    // Set even when there was no SaveController to read from; the lists are then simply empty, and
    // later saves will store them.
    restored_ = true;
}

void TutorialController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    // Before its start step the controller knows nothing yet; storing then would wipe the record.
    if (save == nullptr || !restored_) {
        return;
    }
    save->SetData(completedStepsKey, StepsAsJson(completedSteps_));
    save->SetData(loggedCompletedStepsKey, StepsAsJson(loggedCompletedSteps_));
}

bool TutorialController::IsStepCompleted(TutorialStepType type) const {
    return std::find(completedSteps_.begin(), completedSteps_.end(), type) != completedSteps_.end();
}

int TutorialController::IndexOf(TutorialStepType type) {
    const auto& steps = AllTutorialSteps();
    const auto found = std::find(steps.begin(), steps.end(), type);
    // Gives the zero-based position, so the first step in AllTutorialSteps is 0. The index is used
    // only for the analytics event and the log line.
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

void TutorialController::SetStepAsCompleted(TutorialStepType type) {
    const int index = IndexOf(type);
    const std::string_view name = TutorialStepTypeName(type);
    // Must be tested before the append below, which would make every step look already reported.
    // The list is saved, so a step reported in an earlier session is not reported again.
    if (std::find(loggedCompletedSteps_.begin(), loggedCompletedSteps_.end(), type) ==
        loggedCompletedSteps_.end()) {
        AnalyticsUtil::SendAllAnalyticsTutorialCompletedEvent(index, name);
    }
    if (type == TutorialStepType::RateGame) {
        // Engine time of this session; it is not saved, so after a restart it reads 0 until the
        // step is completed again.
        rateStepCompletedTime_ = static_cast<float>(engine().time().time);
    }
    completedSteps_.push_back(type);
    loggedCompletedSteps_.push_back(type);
    platform::log::Info("Tutorial step completed: {}_{}", index, name);
    // Comes last so that a listener asking IsStepCompleted about this step already gets true.
    EventsController::TriggerEvent(EventType::StepCompleted, type);
}

TutorialObject* TutorialController::FindTutorialObjectByType(ObjectType type) const {
    for (TutorialObject* marker : engine().FindObjectsByType<TutorialObject>()) {
        if (marker->Type() == type) {
            return marker;
        }
    }
    return nullptr;
}

}  // namespace Brimvale::Controllers
