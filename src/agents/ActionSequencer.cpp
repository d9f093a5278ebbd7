/*
 * Turns the configured list of actions into one routine that awaits each action's own routine
 * before starting the next.
 */
#include "agents/ActionSequencer.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/Ref.h"

namespace Modules::Tessel {

namespace {

platform::Routine RunSequence(std::vector<platform::Ref<BehaviourAction>> sequence,
                              ClientAgent* agent) {
    for (const auto& action : sequence) {
        // An action whose reference gives null when its turn comes is skipped, and the rest still
        // run.
        if (BehaviourAction* step = action.Get()) {
            co_await step->GetActionEnumerator(*agent);
        }
    }
    co_await platform::NextFrame();
}

}  // namespace

void ActionSequencer::Configure(platform::FieldReader& fields) {
    fields.References("sequence", sequence_);
}

platform::Routine ActionSequencer::GetActionEnumerator(ClientAgent& agent) {
    // The running routine keeps its own list, so SetSequence during a run changes only later runs.
    return RunSequence(
        std::vector<platform::Ref<BehaviourAction>>(sequence_.begin(), sequence_.end()), &agent);
}

}  // namespace Modules::Tessel
