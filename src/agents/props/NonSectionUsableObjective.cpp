#include "agents/props/NonSectionUsableObjective.h"

#include <utility>

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel {

namespace {

// Runs on the spot, so it outlives the client's own routines. A client that is destroyed or
// released on the way gets no further actions.
platform::Routine RunUseActions(platform::Ref<NonSectionUsableObjective> spot,
                                std::vector<platform::Ref<BehaviourAction>> actions,
                                platform::Ref<ClientAgent> client,
                                std::function<void()> onCompleted) {
    for (const auto& action : actions) {
        ClientAgent* agent = client.Get();
        if (agent == nullptr || !agent->gameObject().activeInHierarchy()) {
            break;
        }
        if (BehaviourAction* step = action.Get()) {
            co_await step->GetActionEnumerator(*agent);
        }
    }
    if (onCompleted) {
        onCompleted();
    }
    // Only its own claim: the back-to-cave action frees the spot early, and the next client
    // may already have claimed it while this sequence finished.
    if (NonSectionUsableObjective* self = spot.Get();
        self != nullptr && self->CurrentAgent() == client.Get()) {
        self->SetCurrentAgent(nullptr);
    }
}

}  // namespace

void NonSectionUsableObjective::Configure(platform::FieldReader& fields) {
    ReadType(fields, "objectiveType", type_);
    fields.References("useActions", useActions_);
}

void NonSectionUsableObjective::ReadType(platform::FieldReader& fields, std::string_view name,
                                         NonUsableObjectiveType& type) {
    fields.Enum(name, type,
                {{"None", NonUsableObjectiveType::None},
                 {"ExitFromPark", NonUsableObjectiveType::ExitFromPark}});
}

void NonSectionUsableObjective::SetCurrentAgent(ClientAgent* agent) {
    currentAgent_ = agent;
}

void NonSectionUsableObjective::Use(ClientAgent& client, std::function<void()> onCompleted) {
    StartRoutine(RunUseActions(
        this, std::vector<platform::Ref<BehaviourAction>>(useActions_.begin(), useActions_.end()),
        &client, std::move(onCompleted)));
}

}  // namespace Modules::Tessel
