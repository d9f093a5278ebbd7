/*
 * Hands the chosen effect and its delay to the client, then yields one frame. The delay travels
 * with the play call: with timeDelay 2 the routine still ends after one frame.
 */
#include "agents/catalogue/PlayClientAgentParticlesAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ContentEnums.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

using Brimvale::Components::ClientAgentParticles;

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ClientAgentParticles::ParticleType type,
                      float delay) {
    client->PlayParticles(type, delay);
    co_await platform::NextFrame();
}

}  // namespace

void PlayClientAgentParticlesAction::Configure(platform::FieldReader& fields) {
    // The content names the effect as text, so ContentEnums turns it into the enum.
    ContentEnums::ReadParticleType(fields, "particleType", type_);
    fields.Field("timeDelay", timeDelay_);
}

platform::Routine PlayClientAgentParticlesAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, type_, timeDelay_);
}

}  // namespace Modules::Tessel::Actions
