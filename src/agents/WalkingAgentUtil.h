#pragma once
// The facing and walk-animation rule every walking agent shares (clients, demons, guards):
// turn towards the direction of travel about the vertical axis, and keep the animator's
// "IsWalking" in step with the remaining path.

#include <string_view>

namespace platform {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace platform

class WalkingAgentUtil {
public:
    static constexpr std::string_view isWalkingParamName = "IsWalking";

    // Moves the rotation towards a yaw-only facing along the agent's velocity, by normalised
    // linear interpolation with factor deltaTime x 30 (at most 1). Standing agents keep theirs.
    static void UpdateFacing(platform::Transform& transform, const platform::NavMeshAgent& agent,
                             float deltaTime);
    // "IsWalking" = remaining distance > stopping distance; returns the value.
    static bool UpdateIsWalking(platform::Animator& animator, const platform::NavMeshAgent& agent);
    // Cross-fades to a walk state over the global animator cross-fade duration.
    static void CrossFadeWalkState(platform::Animator& animator, std::string_view state);
    static float CrossFadeDuration();
};
