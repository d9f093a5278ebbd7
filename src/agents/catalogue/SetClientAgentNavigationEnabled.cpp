/*
 * Sets the client's navigation agent to the configured state, then yields one frame. The change
 * outlasts the routine: nothing here puts the earlier state back when it ends.
 */
#include "agents/catalogue/SetClientAgentNavigationEnabled.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, bool state) {
    ActionSupport::SetNavigationEnabled(*client, state);
    co_await platform::NextFrame();
}

}  // namespace

void SetClientAgentNavigationEnabled::Configure(platform::FieldReader& fields) {
    fields.Field("state", state_);
}

platform::Routine SetClientAgentNavigationEnabled::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, state_);
}

}  // namespace Modules::Tessel::Actions
