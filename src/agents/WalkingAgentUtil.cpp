/*
 * Turns a walking agent's transform towards its velocity and feeds the animator from its remaining
 * path. The functions keep no state of their own, so the facing has to be updated every frame to
 * complete a turn.
 */
#include "agents/WalkingAgentUtil.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/Transform.h"

void WalkingAgentUtil::UpdateFacing(platform::Transform& transform,
                                    const platform::NavMeshAgent& agent, float deltaTime) {
    const glm::vec3 velocity = agent.velocity();
    // Normalising a zero vector divides by zero, so a standing agent leaves here; the test after
    // normalising catches speeds too small or too large to give a usable direction.
    if (velocity == glm::vec3(0.0f)) {
        return;
    }
    const glm::vec3 direction = glm::normalize(velocity);
    if (!std::isfinite(direction.x) || direction == glm::vec3(0.0f)) {
        return;
    }
    // Yaw 0 faces +z and travel along +x gives 90 degrees. The vertical part of the velocity is
    // left out, so an agent on a slope stays upright.
    const float yaw = std::atan2(direction.x, direction.z);
    const glm::quat desired = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat current = transform.rotation();
    if (glm::dot(current, desired) < 0.0f) {
        current = -current;  // the short way round
    }
    // At 60 frames a second the factor is 0.5, half the way each frame; from 1/30 second upwards
    // it is 1 and the agent faces its direction at once.
    const float factor = std::clamp(deltaTime * 30.0f, 0.0f, 1.0f);
    transform.SetRotation(glm::normalize(current * (1.0f - factor) + desired * factor));
}

bool WalkingAgentUtil::UpdateIsWalking(platform::Animator& animator,
                                       const platform::NavMeshAgent& agent) {
    const bool walking = agent.remainingDistanceExceeds(agent.stoppingDistance());
    animator.SetBool(isWalkingParamName, walking);
    return walking;
}

void WalkingAgentUtil::CrossFadeWalkState(platform::Animator& animator, std::string_view state) {
    animator.CrossFade(state, CrossFadeDuration());
}

// Before the settings are there, the default of a freshly built GlobalSettingsData is used.
float WalkingAgentUtil::CrossFadeDuration() {
    const auto* settings = Brimvale::Controllers::GlobalSettingsController::Instance();
    return settings != nullptr && settings->data() != nullptr
               ? settings->data()->animatorCrossFadeDuration
               : Brimvale::Data::GlobalSettingsData().animatorCrossFadeDuration;
}
