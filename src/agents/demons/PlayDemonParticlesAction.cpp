/*
 * Asks the client's demon for a particle effect and leaves the delay to it: the action ends after
 * one frame however long timeDelay is, and a client without a demon gets no effect.
 */
#include "agents/demons/PlayDemonParticlesAction.h"

#include "agents/ClientAgent.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine OneFrame() {
    co_await platform::NextFrame();
}

}  // namespace

void PlayDemonParticlesAction::Configure(platform::FieldReader& fields) {
    fields.Enum("type", type_, {{"Laugh", DemonAgent::DemonParticlesType::Laugh}});
    fields.Field("timeDelay", timeDelay_);
    // The negated comparison also refuses NaN.
    if (!(timeDelay_ >= 0.0f)) {
        fields.Fail("timeDelay", "must be a number of seconds not below 0");
    }
}

platform::Routine PlayDemonParticlesAction::GetActionEnumerator(ClientAgent& agent) {
    if (DemonAgent* demon = agent.ClientDemonAgent()) {
        demon->PlayParticles(type_, timeDelay_);
    }
    return OneFrame();
}

}  // namespace Modules::Tessel::Actions
