/*
 * Stops a particle effect from a routine that receives its settings by value, so changing the
 * action's fields does not affect a run already started.
 */
#include "agents/catalogue/StopParticlesAction.h"

#include "agents/catalogue/ContentEnums.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<platform::ParticleSystem> particles, bool withChildren,
                      float delay, platform::ParticleSystemStopBehavior behavior) {
    if (delay > 0.0f) {
        co_await platform::WaitForSeconds(delay);
    }
    // Tested after the delay, not before it, because the effect may be destroyed during the wait;
    // the routine then just runs out its frame.
    if (particles) {
        particles->Stop(withChildren, behavior);
    }
    co_await platform::NextFrame();
}

}  // namespace

void StopParticlesAction::Configure(platform::FieldReader& fields) {
    fields.Reference("particles", particles_);
    fields.Field("withChildren", withChildren_);
    fields.Field("timeDelay", timeDelay_);
    ContentEnums::ReadStopBehavior(fields, "particlesStopBehavior", particlesStopBehavior_);
}

platform::Routine StopParticlesAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(particles_, withChildren_, timeDelay_, particlesStopBehavior_);
}

}  // namespace Modules::Tessel::Actions
