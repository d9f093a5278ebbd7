/*
 * Walks a guard between waypoints and keeps its facing and walk animation in step with its
 * navigation agent. Awake leaves navigation off, and while it is off Update and LateUpdate do
 * nothing. StartFlowBehaviour turns it on and lets either the configured sequencer or the Patrol
 * routine lead, while the per-frame methods follow whatever movement results.
 */
#include "agents/guards/GuardAgent.h"

#include "agents/NavigationUtil.h"
#include "agents/WalkingAgentUtil.h"
#include "agents/guards/GuardController.h"
#include "agents/IFlowBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

using Brimvale::Controllers::Gameplay::GuardController;

void GuardAgent::Configure(platform::FieldReader& fields) {
    fields.Reference("navigationAgent", navigationAgent_);
    fields.Reference("animator", animator_);
    fields.Reference("flowActionsSequencer", flowActionsSequencer_);
    fields.Enum("walkStateType", walkStateType_,
                {{"None", WalkAnimationStateType::None},
                 {"WalkDefault", WalkAnimationStateType::WalkDefault}});
}

void GuardAgent::Awake() {
    if (navigationAgent_ == nullptr) {
        navigationAgent_ = gameObject().GetComponent<platform::NavMeshAgent>();
    }
    if (animator_ == nullptr) {
        animator_ = gameObject().GetComponent<platform::Animator>();
    }
    if (navigationAgent_ != nullptr) {
        navigationAgent_->SetEnabled(false);
    }
}

void GuardAgent::StartFlowBehaviour() {
    if (navigationAgent_ == nullptr) {
        platform::log::Warning("Guard '{}' has no navigation agent and cannot patrol",
                               gameObject().name());
        return;
    }
    navigationAgent_->SetEnabled(true);
    // With a sequencer no patrol routine is started, so IsPatrolling stays false although the
    // guard is active.
    if (flowActionsSequencer_ != nullptr) {
        flowActionsSequencer_->Play();
        return;
    }
    // A second start replaces the running patrol; two loops would set competing targets on the
    // same agent.
    StopRoutine(patrolRoutine_);
    patrolRoutine_ = StartRoutine(Patrol(platform::Ref<GuardAgent>(this)));
}

// Static and holding a Ref, since the guard may be destroyed while the routine is suspended: the
// pointer is fetched anew each round and not used after a wait. Once the patrol has ended for lack
// of a waypoint, only another StartFlowBehaviour resumes it.
platform::Routine GuardAgent::Patrol(platform::Ref<GuardAgent> guard) {
    for (;;) {
        GuardAgent* self = guard.Get();
        if (self == nullptr) {
            co_return;
        }
        GuardController* controller = GuardController::Instance();
        const platform::Transform* waypoint =
            controller != nullptr ? controller->GetRandomWaypoint() : nullptr;
        if (waypoint == nullptr) {
            platform::log::Warning("Guard '{}' has no patrol waypoints", self->gameObject().name());
            co_return;
        }
        co_await NavigationUtil::WaitForCompletePath(self->NavigationAgent(), waypoint->position());
        // The scripted patrol's sequencer also takes a frame between two walks.
        co_await platform::NextFrame();
    }
}

void GuardAgent::Update() {
    if (navigationAgent_ != nullptr && navigationAgent_->enabled()) {
        WalkingAgentUtil::UpdateFacing(transform(), *navigationAgent_, engine().time().deltaTime);
    }
}

void GuardAgent::LateUpdate() {
    if (navigationAgent_ == nullptr || !navigationAgent_->enabled() || animator_ == nullptr) {
        return;
    }
    const bool walking = WalkingAgentUtil::UpdateIsWalking(*animator_, *navigationAgent_);
    // The cross-fade runs once per change of type and waits until the guard walks. The active type
    // begins as None, so the first walk with WalkDefault fades once and later frames find both
    // equal. A change to None fades nothing but is recorded, so a return to WalkDefault fades
    // again.
    if (walking && walkStateType_ != activeWalkStateType_) {
        if (walkStateType_ == WalkAnimationStateType::WalkDefault) {
            WalkingAgentUtil::CrossFadeWalkState(*animator_, "WalkDefault");
        }
        activeWalkStateType_ = walkStateType_;
    }
}
