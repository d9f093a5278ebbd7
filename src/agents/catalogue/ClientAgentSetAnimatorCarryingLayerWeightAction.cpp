/*
 * Turns one content flag into a full or zero weight for the client's carry layer, passing it by
 * value from Configure's field into the routine.
 */
#include "agents/catalogue/ClientAgentSetAnimatorCarryingLayerWeightAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, bool isCarrying) {
    // The routine does not restore the old weight, so undoing it takes another action.
    ActionSupport::SetCarryLayerWeight(*client, isCarrying ? 1.0f : 0.0f);
    co_await platform::NextFrame();
}

}  // namespace

void ClientAgentSetAnimatorCarryingLayerWeightAction::Configure(platform::FieldReader& fields) {
    fields.Field("isCarrying", isCarrying_);
}

platform::Routine ClientAgentSetAnimatorCarryingLayerWeightAction::GetActionEnumerator(
    ClientAgent& agent) {
    return Run(&agent, isCarrying_);
}

}  // namespace Modules::Tessel::Actions
