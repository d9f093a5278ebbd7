/*
 * Passes a content flag on to the client's shadow switch.
 */
#include "agents/catalogue/ClientAgentShadowAction.h"

#include "agents/ClientAgent.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, bool isEnabled) {
    // The setting stays after the routine ends, so showing the shadow again takes a second action
    // with the flag true.
    client->SetShadowEnabled(isEnabled);
    co_await platform::NextFrame();
}

}  // namespace

void ClientAgentShadowAction::Configure(platform::FieldReader& fields) {
    fields.Field("isEnabled", isEnabled_);
}

platform::Routine ClientAgentShadowAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, isEnabled_);
}

}  // namespace Modules::Tessel::Actions
