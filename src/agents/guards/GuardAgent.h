#pragma once
// The patrolling guard of hell. Its navigation is off until the guard controller starts its
// behaviour; then it walks to one patrol waypoint after another (GuardController::
// GetRandomWaypoint), coming to rest at each before it takes the next. A scripted flow
// behaviour, when configured, is played instead. It turns and animates like every walker.
//
// Content ("GuardAgent"): "navigationAgent", "animator" (ids of objects with those components;
// the guard's own object when absent), "flowActionsSequencer" (optional: id of an object with a
// component implementing IFlowBehaviour), "walkStateType" ("WalkDefault").

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class IFlowBehaviour;

namespace platform {
class Animator;
class NavMeshAgent;
}  // namespace platform

class GuardAgent : public platform::Component {
public:
    enum class WalkAnimationStateType : int { None = 0, WalkDefault = 1 };
    static constexpr const char* isWalkingParamName = "IsWalking";

    void Configure(platform::FieldReader& fields) override;

    // Navigation on, then the patrol (or the scripted behaviour).
    void StartFlowBehaviour();
    bool IsPatrolling() const { return patrolRoutine_.IsRunning(); }

    platform::NavMeshAgent* NavigationAgent() const { return navigationAgent_; }
    platform::Animator* GuardAnimator() const { return animator_; }
    WalkAnimationStateType WalkStateType() const { return walkStateType_; }
    void SetWalkStateType(WalkAnimationStateType type) { walkStateType_ = type; }
    WalkAnimationStateType ActiveWalkStateType() const { return activeWalkStateType_; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    static platform::Routine Patrol(platform::Ref<GuardAgent> guard);

    platform::NavMeshAgent* navigationAgent_ = nullptr;
    platform::Animator* animator_ = nullptr;
    IFlowBehaviour* flowActionsSequencer_ = nullptr;
    WalkAnimationStateType walkStateType_ = WalkAnimationStateType::WalkDefault;
    WalkAnimationStateType activeWalkStateType_ = WalkAnimationStateType::None;
    platform::RoutineHandle patrolRoutine_;
};
