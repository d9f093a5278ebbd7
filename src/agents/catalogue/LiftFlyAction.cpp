/*
 * Carries a served client up on a chair, hides both for the middle of the service and brings them
 * down again. GetActionEnumerator packs the scene objects into a Ride of handles, and Run goes
 * through the phases in order, looking the chair up again after each wait that it could have
 * vanished in. Chair position, parenting and stars are shared with the exit guard, which undoes
 * them if the ride stops early and detaches the rider on the normal path.
 */
#include "agents/catalogue/LiftFlyAction.h"

#include <algorithm>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

struct Ride {
    ActionSupport::WeakTransform up;
    ActionSupport::WeakTransform down;
    ActionSupport::WeakTransform chair;
    platform::Ease easingUp = platform::Ease::OutQuad;
    platform::Ease easingDown = platform::Ease::OutQuad;
    platform::Ref<platform::ParticleSystem> upParticles;
    std::vector<platform::Ref<platform::ParticleSystem>> stars;
};

void SetStarsActive(const std::vector<platform::Ref<platform::ParticleSystem>>& stars,
                    bool active) {
    for (const auto& system : stars) {
        if (system) {
            system->gameObject().SetActive(active);
        }
    }
}

void PlayUpParticles(const Ride& ride) {
    if (ride.upParticles) {
        ride.upParticles->Play();
    }
}

// A spot with no length counts as finished, which also avoids dividing by zero. A value of 7 out
// of 10 gives 0.7, past the 0.6 at which the chair returns.
float ServiceShare(const ProgressableObjective& spot) {
    return spot.ProgressMaxValue() > 0.0f ? spot.ProgressValue() / spot.ProgressMaxValue() : 1.0f;
}

platform::Routine Run(platform::Ref<ClientAgent> client, Ride ride) {
    platform::Transform* chair = ride.chair.Get();
    // All three transforms are checked before anything is changed, so this exit has nothing to
    // undo.
    if (chair == nullptr || ride.up.Get() == nullptr || ride.down.Get() == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    const platform::Ref<ProgressableObjective> spot(client->ProgressableTarget());
    // A service of 20 s gives 5 s for each way; without a spot the time is zero.
    const float rideSeconds =
        spot ? std::max(spot->GetProgressMaxValue(), 0.0f) * LiftFlyAction::kRideShareOfService
             : 0.0f;
    platform::TweenSystem& tweens = ActionSupport::Tweens(*client);

    ActionSupport::SetNavigationEnabled(*client, false);
    const ActionSupport::WeakTransform formerParent(client->transform().parent());
    client->transform().SetParent(chair, true);
    const glm::vec3 chairStart = chair->position();
    // While this is false, the guard below returns the chair to chairStart; once true, it leaves
    // the chair where it came down. The guard refers to this flag and to `ride`, and being
    // declared later it is destroyed before them.
    bool rideOver = false;
    // A ride cut short (the client taken away) still leaves the lift as it was.
    ActionSupport::OnRoutineExit land([client, &ride, &rideOver, chairStart, formerParent] {
        platform::Transform* seat = ride.chair.Get();
        if (seat != nullptr && !rideOver) {
            if (platform::TweenSystem* tweens =
                    platform::TweenSystem::Of(seat->gameObject().engine())) {
                // Running tweens go first, or they would move the chair away from its restored
                // position.
                tweens->KillTweensOf(seat);
            }
            seat->SetPosition(chairStart);
            SetStarsActive(ride.stars, true);
        }
        // The rider is detached only if it still hangs on this chair, so a parent given to it
        // meanwhile is kept.
        if (ClientAgent* rider = client.Get();
            rider != nullptr && seat != nullptr && rider->transform().parent() == seat) {
            rider->transform().SetParent(formerParent.Get(), true);
        }
    });

    const float top = ride.up.Get()->position().y;
    platform::Tween rise = tweens.MoveY(*chair, top, rideSeconds);
    rise.SetEase(ride.easingUp);
    const ActionSupport::WeakTransform seat = ride.chair;
    // The limit is a share of the world height, not of the distance climbed: a top of 20 is passed
    // above 19. Rising from 0 with OutQuad, that comes at about 0.78 of the ride time, so the slow
    // last part is cut off.
    platform::WaitUntil nearTop([seat, top] {
        return seat.Get() == nullptr ||
               seat.Get()->position().y > LiftFlyAction::kVanishAtShareOfRise * top;
    });
    co_await nearTop;
    // Left running, the rise would pull the chair back from its hiding place.
    rise.Kill();
    chair = ride.chair.Get();
    if (!client || chair == nullptr) {
        co_return;
    }

    // Remembered so that the chair reappears exactly where it vanished.
    const glm::vec3 chairAt = chair->position();
    chair->SetPosition({0.0f, LiftFlyAction::kHiddenHeight, 0.0f});
    SetStarsActive(ride.stars, false);
    PlayUpParticles(ride);
    // The wait also ends when the client, the spot or the service itself is gone, so the chair is
    // not left hidden.
    platform::WaitUntil returning([client, spot] {
        return !client || !spot || !spot->IsProgressing(*client) ||
               ServiceShare(*spot) > LiftFlyAction::kReturnAtProgress;
    });
    co_await returning;
    chair = ride.chair.Get();
    if (!client || chair == nullptr || ride.down.Get() == nullptr) {
        co_return;
    }

    PlayUpParticles(ride);
    chair->SetPosition(chairAt);
    platform::Tween sink = tweens.MoveY(*chair, ride.down.Get()->position().y, rideSeconds);
    sink.SetEase(ride.easingDown);
    co_await sink;
    rideOver = true;
    if (!client) {
        co_return;
    }

    SetStarsActive(ride.stars, true);
    platform::WaitWhile riding([client] { return client && client->IsBeingServed(); });
    co_await riding;
    // Detaching comes before navigation is switched on, so the client does not start to navigate
    // while still a child of the chair.
    land.Run();
    if (client) {
        ActionSupport::SetNavigationEnabled(*client, true);
    }
}

}  // namespace

void LiftFlyAction::Configure(platform::FieldReader& fields) {
    fields.Reference("upLocator", upLocator_);
    fields.Reference("downLocator", downLocator_);
    fields.Reference("chair", chair_);
    platform::ReadEase(fields, "easingUp", easingUp_);
    platform::ReadEase(fields, "easingDown", easingDown_);
    fields.Reference("upParticles", upParticles_);
    fields.References("starsParticles", starsParticles_);
}

platform::Routine LiftFlyAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(
        &agent,
        Ride{ActionSupport::WeakTransform(upLocator_), ActionSupport::WeakTransform(downLocator_),
             ActionSupport::WeakTransform(chair_), easingUp_, easingDown_, upParticles_,
             std::vector<platform::Ref<platform::ParticleSystem>>(starsParticles_.begin(),
                                                                  starsParticles_.end())});
}

}  // namespace Modules::Tessel::Actions
