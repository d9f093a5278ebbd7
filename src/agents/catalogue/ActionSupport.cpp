/*
 * Small helpers for client actions: walking, animator control, and waits that a routine can
 * co_await. The routines take a Ref and their other arguments by value, since a coroutine outlives
 * the call that started it and the client or animator may vanish meanwhile. The plain functions do
 * nothing when the client lacks the component they need.
 */
#include "agents/catalogue/ActionSupport.h"

#include <limits>

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/WalkingAgentUtil.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace ActionSupport {

// Pairs the pointer with a life link of its game object; a null transform gets a null link.
WeakTransform::WeakTransform(platform::Transform* transform)
    : transform_(transform),
      life_(transform != nullptr ? platform::LifeLink::On(transform->gameObject()) : nullptr) {}

platform::TweenSystem& Tweens(const platform::Component& any) {
    return any.engine().Facility<platform::TweenSystem>();
}

platform::Routine OneFrame() {
    co_await platform::NextFrame();
}

// Finishes at once, without walking, when the client is gone or has no navigation agent.
// WalkResolved does the same and differs only in the wait it uses.
platform::Routine WalkAtRest(platform::Ref<ClientAgent> client, glm::vec3 target) {
    if (client && client->NavigationAgent() != nullptr) {
        co_await NavigationUtil::WaitForCompletePath(client->NavigationAgent(), target);
    }
}

platform::Routine WalkResolved(platform::Ref<ClientAgent> client, glm::vec3 target) {
    if (client && client->NavigationAgent() != nullptr) {
        co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(
            client->NavigationAgent(), target);
    }
}

void CrossFade(ClientAgent& client, const std::string& state) {
    if (platform::Animator* animator = client.ClientAnimator()) {
        animator->CrossFade(state, WalkingAgentUtil::CrossFadeDuration());
    }
}

void SetCarryLayerWeight(ClientAgent& client, float weight) {
    platform::Animator* animator = client.ClientAnimator();
    if (animator == nullptr) {
        return;
    }
    // A negative index means the animator has no such layer, and there is then no weight to set.
    if (const int layer = animator->GetLayerIndex(ClientAgent::CarryLayer); layer >= 0) {
        animator->SetLayerWeight(layer, weight);
    }
}

void ClearPath(ClientAgent& client) {
    if (platform::NavMeshAgent* agent = client.NavigationAgent()) {
        agent->ResetPath();
    }
}

void SetNavigationEnabled(ClientAgent& client, bool enabled) {
    if (platform::NavMeshAgent* agent = client.NavigationAgent()) {
        agent->SetEnabled(enabled);
    }
}

// True also when another state is current, so a state that hasn't started yet counts as finished.
// Wait for the start first when that matters.
bool IsStateFinished(const platform::Animator& animator, const std::string& state) {
    // Past one cycle: states that neither loop nor leave rest at their end as the current one.
    constexpr float kEnd = 1.0f - std::numeric_limits<float>::denorm_min();
    const platform::AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    return !info.IsName(state) || info.normalizedTime > kEnd;
}

platform::Routine WaitForStateToStart(platform::Ref<platform::Animator> animator,
                                      std::string state) {
    // A state the animator doesn't have would never play, and the wait below would not end.
    if (!animator || !animator->HasState(state, 0)) {
        co_return;
    }
    platform::WaitUntil playing(
        [animator, state] { return !animator || animator->IsStatePlaying(state, 0); });
    co_await playing;
}

// Waits while the state is reported as playing; a destroyed animator ends the wait.
platform::Routine WaitForStateToStop(platform::Ref<platform::Animator> animator,
                                     std::string state) {
    platform::WaitWhile playing(
        [animator, state] { return animator && animator->IsStatePlaying(state, 0); });
    co_await playing;
}

// Unlike WaitForStateToStop, this can end while the state is still the current one, once its
// normalized time has passed 1.
platform::Routine WaitForStateFinished(platform::Ref<platform::Animator> animator,
                                       std::string state) {
    platform::WaitUntil finished(
        [animator, state] { return !animator || IsStateFinished(*animator, state); });
    co_await finished;
}

}  // namespace ActionSupport
