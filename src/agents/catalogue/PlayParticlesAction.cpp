/*
 * Plays a scene particle system after an optional wait inside the routine, so the delay lengthens
 * the action itself: timeDelay 2 takes about two seconds and a frame. The client is not used.
 */
#include "agents/catalogue/PlayParticlesAction.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<platform::ParticleSystem> particles, bool withChildren,
                      float delay) {
    if (delay > 0.0f) {
        co_await platform::WaitForSeconds(delay);
    }
    // Checked after the wait, since the system can go away while the delay runs.
    if (particles) {
        particles->Play(withChildren);
    }
    co_await platform::NextFrame();
}

}  // namespace

void PlayParticlesAction::Configure(platform::FieldReader& fields) {
    fields.Reference("particles", particles_);
    fields.Field("withChildren", withChildren_);
    fields.Field("timeDelay", timeDelay_);
}

platform::Routine PlayParticlesAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(particles_, withChildren_, timeDelay_);
}

}  // namespace Modules::Tessel::Actions
