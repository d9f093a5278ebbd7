#pragma once
// The lift ride of a client being served at a lift spot. Its navigation goes off and it is
// attached to the chair; d = a quarter of the service time. The chair rises to upLocator's
// height over d (easingUp); past 0.95 of that height it vanishes with its rider (parked far
// below the world), the stars go off and upParticles play. When the service is past 0.6 of
// its time, upParticles play again, the chair comes back and sinks to downLocator's height
// over d (easingDown). Then the stars come on; when the service has ended the client is
// detached, its navigation switched on, and the action ends. A ride cut short puts the chair
// and the stars back and lets go of the client.
//
// Content ("LiftFlyAction"): "upLocator", "downLocator", "chair" (transform ids), "easingUp",
// "easingDown" (ease names, "OutQuad"), "upParticles" (id of an object with a ParticleSystem),
// "starsParticles" (ids of objects with a ParticleSystem; switched off and on as objects).

#include <vector>

#include "agents/BehaviourAction.h"
#include "platform/tween/Ease.h"

namespace platform {
class ParticleSystem;
}

namespace Modules::Tessel::Actions {

class LiftFlyAction : public BehaviourAction {
public:
    static constexpr float kRideShareOfService = 0.25f;
    static constexpr float kVanishAtShareOfRise = 0.95f;
    static constexpr float kReturnAtProgress = 0.6f;
    static constexpr float kHiddenHeight = -100000.0f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* upLocator_ = nullptr;
    platform::Transform* downLocator_ = nullptr;
    platform::Transform* chair_ = nullptr;
    platform::Ease easingUp_ = platform::Ease::OutQuad;
    platform::Ease easingDown_ = platform::Ease::OutQuad;
    platform::ParticleSystem* upParticles_ = nullptr;
    std::vector<platform::ParticleSystem*> starsParticles_;
};

}  // namespace Modules::Tessel::Actions
