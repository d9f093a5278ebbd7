/*
 * Reads and writes an info action's kind and name, and plays the lifts look as a coroutine.
 */
#include "data/QuestButtonInfoAction.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"

namespace Brimvale::Data {

void QuestButtonInfoAction::Read(RecordReader& fields) {
    fields.OptionalKind(Kind());
}

nlohmann::json QuestButtonInfoAction::ToJson() const {
    return {{"kind", Kind()}, {"name", name}};
}

// The stage is taken by value, so the coroutine frame keeps it alive across the wait.
platform::Routine LiftsButtonInfoAction::Play(std::unique_ptr<QuestInfoStage> stage) const {
    stage->SetGesturesLocked(true);
    stage->HideQuestsView();
    stage->SetCameraTarget(Controllers::ObjectType::LiftsCameraTarget);
    co_await platform::WaitForSeconds(lookSeconds);
    stage->SetGesturesLocked(false);
    stage->SetCameraTarget(Controllers::ObjectType::None);
}

}  // namespace Brimvale::Data
