/*
 * Answers from the ITutorialProgress service, looked up on each call; without one, both questions
 * give false.
 */
#include "agents/TutorialQueries.h"

#include "core/ServiceLocator.h"
#include "economy/ProgressionQueries.h"

namespace Brimvale {

bool TutorialQueries::IsStepCompleted(Controllers::TutorialStepType type) {
    const auto* tutorial = ServiceLocator<Controllers::Gameplay::ITutorialProgress>::Instance();
    return tutorial != nullptr && tutorial->IsStepCompleted(type);
}

// Asks only about the last entry of AllTutorialSteps(), so the order of that list matters.
bool TutorialQueries::IsTutorialCompleted() {
    return IsStepCompleted(Controllers::AllTutorialSteps().back());
}

}  // namespace Brimvale
