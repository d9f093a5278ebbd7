/*
 * Forwards layer queries to the animator and derives a playback factor from two durations.
 */
#include "agents/catalogue/AnimatorUtil.h"

bool AnimatorUtil::IsStatePlaying(const platform::Animator& animator, std::string_view stateName,
                                  int layerIndex) {
    return animator.IsStatePlaying(stateName, layerIndex);
}

platform::AnimatorStateInfo AnimatorUtil::GetStateInfo(const platform::Animator& animator,
                                                       int layerIndex) {
    return animator.GetCurrentStateInfo(layerIndex);
}

float AnimatorUtil::GetMultiplierRequiredToCycle(float statesTotalTime, float requiredTimeToCycle) {
    // The negated comparison also catches a NaN time. Past this check, 3 s of states in a 2 s slot
    // give 1.5.
    if (statesTotalTime == 0.0f || !(requiredTimeToCycle > 0.0f)) {
        return 1.0f;
    }
    return statesTotalTime / requiredTimeToCycle;
}
