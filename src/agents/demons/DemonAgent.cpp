/*
 * Sends a demon after its client and shows or hides it. SetDemonDestinationToClientObjective
 * replaces the running follow routine with a new one, which waits until the client moves, copies
 * its destination, walks there and, unless the client is leaving the park, finishes with the hide
 * effect. Hiding switches off renderers only, so a hidden demon stays active and can keep walking.
 * Routines and tween callbacks hold Refs and test them again after waiting, since either party may
 * be gone by then. ResetObject stops both before the demon is reused.
 */
#include "agents/demons/DemonAgent.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <utility>

#include "agents/ArrivalProgress.h"
#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/ProgressableObjective.h"
#include "agents/WalkingAgentUtil.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "sections/SectionBase.h"

using Brimvale::Data::SectionType;
using platform::Ref;

namespace {

// An objective without a section counts as None, so moving between two such objectives is no
// change, while moving from one to a real section is.
SectionType SectionTypeOf(const Modules::Tessel::ProgressableObjective& objective) {
    const auto* section = objective.ParentSection();
    return section != nullptr ? section->Type() : SectionType::None;
}

// The client is leaving one section for a different kind of section.
bool HeadsForAnotherSection(const ClientAgent& client) {
    const auto* previous = client.PreviousProgressableTarget();
    const auto* next = client.PotentialProgressableTarget();
    return previous != nullptr && next != nullptr &&
           SectionTypeOf(*previous) != SectionTypeOf(*next);
}

bool IsFinite(const glm::vec3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

void DemonAgent::Configure(platform::FieldReader& fields) {
    fields.Reference("navigationAgent", navigationAgent_);
    fields.Reference("animator", animator_);
    fields.Reference("teleportParticles", teleportParticles_);
    fields.Reference("laughParticles", laughParticles_);
}

void DemonAgent::Awake() {
    if (navigationAgent_ == nullptr) {
        navigationAgent_ = gameObject().GetComponent<platform::NavMeshAgent>();
    }
    if (animator_ == nullptr) {
        animator_ = gameObject().GetComponent<platform::Animator>();
    }
    // Gathered once, so a renderer added later is not switched by SetRenderersEnabled.
    renderers_ = gameObject().GetComponentsInChildren<platform::Renderer>(true);
    // Taken before any punch has changed the scale; finished punches and ResetObject return to
    // this value.
    authoredScale_ = transform().localScale();
    gameObject().SetActive(false);
}

// ---- per frame -----------------------------------------------------------------------------

void DemonAgent::Update() {
    if (navigationAgent_ != nullptr) {
        WalkingAgentUtil::UpdateFacing(transform(), *navigationAgent_, engine().time().deltaTime);
    }
}

void DemonAgent::LateUpdate() {
    if (navigationAgent_ == nullptr || !navigationAgent_->isActiveAndEnabled() ||
        animator_ == nullptr) {
        return;
    }
    const bool walking = WalkingAgentUtil::UpdateIsWalking(*animator_, *navigationAgent_);
    // The cross-fade waits for a walking frame and runs once per change: a type requested while
    // the demon stands is applied when it next walks.
    if (!walking || walkStateType_ == activeWalkStateType_) {
        return;
    }
    if (walkStateType_ == WalkAnimationStateType::WalkDefault) {
        WalkingAgentUtil::CrossFadeWalkState(*animator_, "WalkDefault");
    }
    // Recorded for types without a cross-fade too, so the comparison above stays quiet until the
    // next change.
    activeWalkStateType_ = walkStateType_;
}

// ---- following -----------------------------------------------------------------------------

void DemonAgent::SetDemonDestinationToClientObjective(ClientAgent& client, bool isExitFromPark) {
    // The old routine stops first, even if the request is then refused, so two routines never
    // steer the same demon.
    ResetFollowRoutine();
    if (!gameObject().activeInHierarchy()) {
        platform::log::Warning("Demon '{}' is not out of the cave and cannot follow '{}'",
                               gameObject().name(), client.gameObject().name());
        return;
    }
    setDestinationRoutine_ = StartRoutine(
        FollowClient(Ref<DemonAgent>(this), Ref<ClientAgent>(&client), isExitFromPark));
}

void DemonAgent::ResetFollowRoutine() {
    if (setDestinationRoutine_.IsValid()) {
        StopRoutine(setDestinationRoutine_);
    }
    setDestinationRoutine_ = {};
}

// Static, with Refs in place of this, so that a suspended routine can find out that the demon or
// client is gone.
platform::Routine DemonAgent::FollowClient(Ref<DemonAgent> self, Ref<ClientAgent> client,
                                           bool isExitFromPark) {
    if (!client || client->ClientDemonAgent() == nullptr) {
        co_return;
    }
    platform::WaitUntil moving([client] {
        const ClientAgent* walker = client.Get();
        if (walker == nullptr || walker->NavigationAgent() == nullptr) {
            return true;  // gone: the checks below end the routine
        }
        // The threshold is the smallest positive float, so practically any movement counts.
        return glm::length(walker->NavigationAgent()->velocity()) >
               std::numeric_limits<float>::denorm_min();
    });
    co_await moving;
    if (!client || !self || client->NavigationAgent() == nullptr) {
        co_return;
    }
    // Only a change of section kind brings the demon back beside its client; otherwise it sets off
    // as it is, visible or hidden.
    if (HeadsForAnotherSection(*client)) {
        self->PlayShowTween(*client);
    }
    // Captured once: the demon goes where the client was heading when it set off.
    glm::vec3 goal = client->NavigationAgent()->destination();
    // A destination that isn't finite is no place to walk to, so the client is asked again each
    // frame until it has a real one or is gone.
    while (!IsFinite(goal)) {
        co_await platform::NextFrame();
        if (!client || client->NavigationAgent() == nullptr) {
            co_return;
        }
        goal = client->NavigationAgent()->destination();
    }
    if (!self || self->NavigationAgent() == nullptr) {
        co_return;
    }
    co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(self->NavigationAgent(),
                                                                         goal);
    // The client itself, or its line, may stand on the goal: near enough ends the walk too.
    ArrivalProgress progress;
    // Each pass sets the same goal again until the demon is within arrivalDistance or
    // ArrivalProgress reports arrival. A client that vanishes or is switched off also ends the
    // loop, and the hide below still follows.
    while (self && self->NavigationAgent() != nullptr && client &&
           client->gameObject().activeInHierarchy() &&
           !NavigationUtil::IsDistanceLessThan(self->NavigationAgent(), arrivalDistance) &&
           !progress.Arrived(self->NavigationAgent(), self->engine().time().time)) {
        co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(
            self->NavigationAgent(), goal);
    }
    if (!isExitFromPark && self) {
        self->PlayHideTween();
    }
}

// ---- looks ---------------------------------------------------------------------------------

void DemonAgent::SetSpeedAsClientAgent(const ClientAgent& client) {
    if (navigationAgent_ != nullptr && client.NavigationAgent() != nullptr) {
        navigationAgent_->SetSpeed(client.NavigationAgent()->speed());
    }
}

void DemonAgent::Punch(float delay, std::function<void()> onUpdate,
                       std::function<void()> onComplete) {
    platform::Tween punch = engine().Facility<platform::TweenSystem>().PunchScale(
        transform(), glm::vec3(punchStrength), punchDuration, 1, 1.0f);
    if (delay > 0.0f) {
        punch.SetDelay(delay);
    }
    if (onUpdate) {
        punch.OnUpdate(std::move(onUpdate));
    }
    const Ref<DemonAgent> self(this);
    // The completion callback runs even when the demon is gone, so callers must test their own
    // Ref, as PlayHideTween does.
    punch.OnComplete([self, onComplete = std::move(onComplete)] {
        if (DemonAgent* demon = self.Get()) {
            // Two punches may overlap (a hide during a pending show): end at the true size.
            demon->transform().SetLocalScale(demon->authoredScale_);
        }
        if (onComplete) {
            onComplete();
        }
    });
}

void DemonAgent::PlayHideTween() {
    PlayTeleportParticles();
    if (navigationAgent_ != nullptr && navigationAgent_->isActiveAndEnabled()) {
        // Drops the path so the demon doesn't walk on while it disappears.
        navigationAgent_->ResetPath();
    }
    const Ref<DemonAgent> self(this);
    // The renderers go off when the punch completes, so the demon stays visible during it.
    Punch(0.0f, {}, [self] {
        if (DemonAgent* demon = self.Get()) {
            demon->SetRenderersEnabled(false);
        }
    });
}

void DemonAgent::PlayShowTween(ClientAgent& client) {
    const Ref<DemonAgent> self(this);
    const Ref<ClientAgent> escorted(&client);
    // The work sits in the update callback so the demon appears as the punch plays, not after it.
    // The first update that finds it hidden places and shows it; later ones return early. A demon
    // that is already visible is punched but not moved.
    Punch(showDelay,
          [self, escorted] {
              DemonAgent* demon = self.Get();
              const ClientAgent* walker = escorted.Get();
              if (demon == nullptr || walker == nullptr || demon->IsVisible()) {
                  return;
              }
              const platform::Transform& at = walker->transform();
              // One unit along the client's own z axis: for an unrotated, unscaled client at (4,
              // 0, 2) the demon appears at (4, 0, 3), facing the same way.
              demon->transform().SetPositionAndRotation(at.TransformPoint(glm::vec3(0, 0, 1)),
                                                        at.rotation());
              demon->SetRenderersEnabled(true);
              demon->PlayTeleportParticles();
          },
          {});
}

void DemonAgent::PlayTeleportParticles() {
    if (teleportParticles_ != nullptr) {
        teleportParticles_->Play(true);
    }
}

void DemonAgent::PlayParticles(DemonParticlesType type, float delay) {
    if (type == DemonParticlesType::Laugh && laughParticles_ != nullptr) {
        laughParticles_->SetStartDelay(delay);
        laughParticles_->Play(true);
    }
}

void DemonAgent::SetRenderersEnabled(bool enabled) {
    for (platform::Renderer* renderer : renderers_) {
        renderer->SetEnabled(enabled);
    }
    // Changed together with the renderers, because PlayShowTween relies on it to place the demon
    // only once.
    isVisible_ = enabled;
}

void DemonAgent::ResetObject() {
    ResetFollowRoutine();
    // A pooled demon keeps no punch running: deactivation alone does not stop tweens.
    if (platform::TweenSystem* tweens = platform::TweenSystem::Of(engine())) {
        tweens->KillTweensOf(&transform());
    }
    // Comes after the kill, since a punch cut short leaves the scale wherever it had got to.
    transform().SetLocalScale(authoredScale_);
    // Setting both alike leaves no change pending, and a later request for WalkDefault cross-fades
    // afresh.
    walkStateType_ = activeWalkStateType_ = WalkAnimationStateType::None;
    if (animator_ != nullptr) {
        animator_->SetBool(isWalkingParamName, false);
    }
}
