#include "tutorial/TutorialController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "platform/log/Log.h"
#include "services/AnalyticsUtil.h"
#include "platform/time/Engine.h"
#include "tutorial/TutorialObject.h"

namespace Brimvale::Controllers {
namespace {

using Project::SaveController;
using Project::SaveControllerEvent;

// Reads a saved list of step values; anything that is not a list of step numbers is reported
// and read as empty.
std::vector<TutorialStepType> ReadSteps(const SaveController& save, const char* key) {
    nlohmann::ordered_json value;
    std::vector<TutorialStepType> steps;
    if (!save.TryGetData(key, value)) {
        return steps;
    }
    if (!value.is_array()) {
        platform::log::Error(
            "The saved record \"{}\" is not a list of tutorial steps and is ignored", key);
        return steps;
    }
    for (const auto& entry : value) {
        if (!entry.is_number_integer()) {
            platform::log::Error(
                "The saved record \"{}\" holds a value that is not a tutorial step", key);
            continue;
        }
        steps.push_back(static_cast<TutorialStepType>(entry.get<int32_t>()));
    }
    return steps;
}

nlohmann::ordered_json StepsAsJson(const std::vector<TutorialStepType>& steps) {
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
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

void TutorialController::SetStepAsCompleted(TutorialStepType type) {
    const int index = IndexOf(type);
    const std::string_view name = TutorialStepTypeName(type);
    if (std::find(loggedCompletedSteps_.begin(), loggedCompletedSteps_.end(), type) ==
        loggedCompletedSteps_.end()) {
        AnalyticsUtil::SendAllAnalyticsTutorialCompletedEvent(index, name);
    }
    if (type == TutorialStepType::RateGame) {
        rateStepCompletedTime_ = static_cast<float>(engine().time().time);
    }
    completedSteps_.push_back(type);
    loggedCompletedSteps_.push_back(type);
    platform::log::Info("Tutorial step completed: {}_{}", index, name);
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
