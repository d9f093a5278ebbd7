/*
 * Gives the client a new walk style, read from content through ContentEnums and handed to the
 * routine by value.
 */
#include "agents/catalogue/ClientAgentSetAnimatorWalkStateAction.h"

#include "agents/catalogue/ContentEnums.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ClientAgent::WalkAnimationStateType type) {
    // The reset has to come first; after the set it would wipe out the style just chosen.
    client->ResetWalkStateType();
    client->SetWalkStateType(type);
    co_await platform::NextFrame();
}

}  // namespace

void ClientAgentSetAnimatorWalkStateAction::Configure(platform::FieldReader& fields) {
    ContentEnums::ReadWalkState(fields, "walkStateType", type_);
}

platform::Routine ClientAgentSetAnimatorWalkStateAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, type_);
}

}  // namespace Modules::Tessel::Actions
