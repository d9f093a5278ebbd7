#pragma once
// Questions the actions ask of an animator, and the speed that fits authored animation into
// one service.

#include <string_view>

#include "platform/anim/Animator.h"

class AnimatorUtil {
public:
    // The layer's current state has that name.
    static bool IsStatePlaying(const platform::Animator& animator, std::string_view stateName,
                               int layerIndex);
    static platform::AnimatorStateInfo GetStateInfo(const platform::Animator& animator,
                                                    int layerIndex);
    // The speed factor that makes states lasting statesTotalTime fill requiredTimeToCycle:
    // 1 when statesTotalTime is 0, and also when there is no positive time to fill (a spot
    // without a section), where a quotient would stop or reverse the animation.
    static float GetMultiplierRequiredToCycle(float statesTotalTime, float requiredTimeToCycle);
};
