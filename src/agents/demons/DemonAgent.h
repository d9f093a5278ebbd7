#pragma once
// The demon that escorts one client: it follows the client to each queue, vanishes in a puff
// when it is there, reappears in front of the client when the client heads for another
// section, and leads the client out at the exit. Pooled by the demon spawner controller.
//
// Content ("DemonAgent"): "navigationAgent", "animator", "teleportParticles",
// "laughParticles" (ids of objects with those components).

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class ClientAgent;

namespace platform {
class Animator;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace platform

class DemonAgent : public platform::Component {
public:
    enum class WalkAnimationStateType : int { None = 0, WalkDefault = 1 };
    enum class DemonParticlesType : int { Laugh = 0 };
    static constexpr const char* isWalkingParamName = "IsWalking";

    void Configure(platform::FieldReader& fields) override;

    // Replaces the running follow routine with a new one towards where the client is heading.
    void SetDemonDestinationToClientObjective(ClientAgent& client, bool isExitFromPark);
    void SetSpeedAsClientAgent(const ClientAgent& client);
    void PlayShowTween(ClientAgent& client);
    void PlayHideTween();
    void PlayParticles(DemonParticlesType type, float delay);
    void SetRenderersEnabled(bool enabled);
    void ResetFollowRoutine();

    bool IsVisible() const { return isVisible_; }
    WalkAnimationStateType WalkStateType() const { return walkStateType_; }
    platform::NavMeshAgent* NavigationAgent() const { return navigationAgent_; }
    platform::Animator* DemonAnimator() const { return animator_; }
    bool HasFollowRoutine() const { return setDestinationRoutine_.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    platform::NavMeshAgent* navigationAgent_ = nullptr;
    platform::Animator* animator_ = nullptr;
    platform::ParticleSystem* teleportParticles_ = nullptr;
    platform::ParticleSystem* laughParticles_ = nullptr;
    std::vector<platform::Renderer*> renderers_;
    WalkAnimationStateType walkStateType_ = WalkAnimationStateType::None;
    WalkAnimationStateType activeWalkStateType_ = WalkAnimationStateType::None;
    platform::RoutineHandle setDestinationRoutine_;
    bool isVisible_ = true;
};
