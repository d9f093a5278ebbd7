/*
 * Hands the client to the first spot of the configured type in a single step and does not follow
 * it afterwards.
 */
#include "agents/routing/UseNonSectionUsableObjectiveAction.h"

#include "agents/ClientAgent.h"
#include "agents/routing/RoutingUtil.h"
#include "agents/routing/UsableObjectiveQueries.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine UseFirst(platform::Ref<ClientAgent> client, NonUsableObjectiveType type) {
    if (ClientAgent* agent = client.Get()) {
        if (NonSectionUsableObjective* spot =
                Brimvale::UsableObjectiveQueries::GetNonSectionUsableObjectiveByType(type)) {
            spot->Use(*agent, nullptr);
        } else {
            RoutingUtil::ReportStuck(*agent, "no non-section spot to use");
        }
    }
    // The frame passes even when the client is gone or no spot was found.
    co_await platform::NextFrame();
}

}  // namespace

void UseNonSectionUsableObjectiveAction::Configure(platform::FieldReader& fields) {
    NonSectionUsableObjective::ReadType(fields, "objectiveType", type_);
}

platform::Routine UseNonSectionUsableObjectiveAction::GetActionEnumerator(ClientAgent& agent) {
    // The type is copied into the routine, so a later SetType does not affect it.
    return UseFirst(&agent, type_);
}

}  // namespace Modules::Tessel::Actions
