#pragma once
// The tutorial's record as the agents see it: the tutorial controller sits above them, so they
// ask through ITutorialProgress. Without a tutorial controller no step counts as completed.

#include "data/TutorialStepType.h"

namespace Brimvale {

struct TutorialQueries {
    static bool IsStepCompleted(Controllers::TutorialStepType type);
    // The opening is over once its last step is completed.
    static bool IsTutorialCompleted();
};

}  // namespace Brimvale
