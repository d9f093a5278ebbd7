#include "tutorial/flow/FlowActionsSequencer.h"

#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"

namespace TesselModules::FlowActions {

void FlowActionsSequencer::Configure(platform::FieldReader& fields) {
    BaseWaitFlowAction::Configure(fields);
    fields.Field("loop", loop_);
    // Entries may be empty (""); the others name objects carrying an action.
    const nlohmann::json* raw = fields.Raw("actions");
    if (raw == nullptr) {
        return;
    }
    if (!raw->is_array()) {
        fields.Fail("actions", "expected an array of ids");
    }
    actions_.assign(raw->size(), nullptr);
    for (size_t i = 0; i < raw->size(); ++i) {
        if (!(*raw)[i].is_string()) {
            fields.Fail("actions", "expected an array of ids");
        }
        const std::string id = (*raw)[i].get<std::string>();
        if (id.empty()) {
            continue;
        }
        fields.ReferenceWith(id, "actions[" + std::to_string(i) + "]", "a flow action",
                             [this, i](platform::GameObject& object) {
                                 actions_[i] = object.GetComponent<BaseFlowAction>();
                                 return actions_[i] != nullptr;
                             });
    }
}

void FlowActionsSequencer::ResetAction() {
    BaseWaitFlowAction::ResetAction();
    for (BaseFlowAction* action : actions_) {
        if (action != nullptr) {
            action->ResetAction();
        }
    }
}

platform::Routine FlowActionsSequencer::GetActionEnumerator() {
    // Stops a run Play started before this one.
    ResetAction();
    bool ranAny = false;
    for (BaseFlowAction* action : actions_) {
        if (action == nullptr) {
            continue;
        }
        ranAny = true;
        const int64_t frame = engine().time().frameCount;
        co_await action->GetActionEnumerator();
        if (engine().time().frameCount == frame) {
            co_await platform::NextFrame();  // every entry takes a frame, even one that ends at
                                             // once
        }
    }
    if (loop_) {
        if (!ranAny) {
            // Nothing to run: restarting at once would recurse without end within one frame.
            co_await platform::NextFrame();
        }
        Play();
    }
    co_await platform::NextFrame();
}

}  // namespace TesselModules::FlowActions
