#pragma once
// The demon that escorts one client: it follows the client to each queue, vanishes in a puff
// when it is there, reappears in front of the client when the client heads for another
// section, and leads the client out at the exit. Pooled by the demon spawner controller.
//
// Content ("DemonAgent"): "navigationAgent", "animator", "teleportParticles",
// "laughParticles" (ids of objects with those components; the navigation agent and animator
// of the demon's own object when absent). A demon deactivates itself when it is created: it
// comes out only when spawned.

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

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
    // The demon comes back this long after its client has started towards another section.
    static constexpr float showDelay = 1.5f;
    static constexpr float punchDuration = 0.2f;
    static constexpr float punchStrength = 0.2f;
    // Close enough to the client's spot to vanish there.
    static constexpr float arrivalDistance = 0.5f;

    void Configure(platform::FieldReader& fields) override;

    // Replaces the running follow routine with a new one towards where the client is heading.
    void SetDemonDestinationToClientObjective(ClientAgent& client, bool isExitFromPark);
    void SetSpeedAsClientAgent(const ClientAgent& client);
    void PlayShowTween(ClientAgent& client);
    void PlayHideTween();
    void PlayParticles(DemonParticlesType type, float delay);
    void SetRenderersEnabled(bool enabled);
    void ResetFollowRoutine();
    // Back to the pooled state: no routine, no tween, the authored scale, walking reset.
    void ResetObject();

    bool IsVisible() const { return isVisible_; }
    WalkAnimationStateType WalkStateType() const { return walkStateType_; }
    void SetWalkStateType(WalkAnimationStateType type) { walkStateType_ = type; }
    WalkAnimationStateType ActiveWalkStateType() const { return activeWalkStateType_; }
    platform::NavMeshAgent* NavigationAgent() const { return navigationAgent_; }
    platform::Animator* DemonAnimator() const { return animator_; }
    platform::ParticleSystem* TeleportParticles() const { return teleportParticles_; }
    platform::ParticleSystem* LaughParticles() const { return laughParticles_; }
    const std::vector<platform::Renderer*>& Renderers() const { return renderers_; }
    bool HasFollowRoutine() const { return setDestinationRoutine_.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Runs on the demon; it holds both sides weakly, as either may go while it waits.
    static platform::Routine FollowClient(platform::Ref<DemonAgent> self,
                                          platform::Ref<ClientAgent> client, bool isExitFromPark);
    // The show and hide punch; `onUpdate` runs on every step of it.
    void Punch(float delay, std::function<void()> onUpdate, std::function<void()> onComplete);
    void PlayTeleportParticles();

    platform::NavMeshAgent* navigationAgent_ = nullptr;
    platform::Animator* animator_ = nullptr;
    platform::ParticleSystem* teleportParticles_ = nullptr;
    platform::ParticleSystem* laughParticles_ = nullptr;
    std::vector<platform::Renderer*> renderers_;
    glm::vec3 authoredScale_{1.0f};
    WalkAnimationStateType walkStateType_ = WalkAnimationStateType::None;
    WalkAnimationStateType activeWalkStateType_ = WalkAnimationStateType::None;
    platform::RoutineHandle setDestinationRoutine_;
    bool isVisible_ = true;
};
