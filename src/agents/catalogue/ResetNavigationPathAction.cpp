/*
 * Clears the client's path in the routine's first step and yields one frame; the client is the
 * only input.
 */
#include "agents/catalogue/ResetNavigationPathAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client) {
    ActionSupport::ClearPath(*client);
    co_await platform::NextFrame();
}

}  // namespace

platform::Routine ResetNavigationPathAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent);
}

}  // namespace Modules::Tessel::Actions
