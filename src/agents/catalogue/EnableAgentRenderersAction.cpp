/*
 * Makes the client's renderers visible again through a single call on the client; with no fields
 * to read, the routine needs only the client.
 */
#include "agents/catalogue/EnableAgentRenderersAction.h"

#include "agents/ClientAgent.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client) {
    client->SetRenderersEnabled(true);
    co_await platform::NextFrame();
}

}  // namespace

platform::Routine EnableAgentRenderersAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent);
}

}  // namespace Modules::Tessel::Actions
