/*
 * Carries out the screen effects of a quest's info action by passing them on: gestures and camera
 * to GuardPresentation, hiding to the callback given at construction. SetCameraTarget resolves a
 * marker type to a transform through the tutorial, and None releases the camera by setting a null
 * target.
 */
#include "ui/quests/ScreenQuestInfoStage.h"

#include "agents/guards/GuardPresentation.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialObject.h"

namespace Brimvale::UI {

void ScreenQuestInfoStage::SetGesturesLocked(bool locked) {
    GuardPresentation::SetGesturesLocked(locked);
}

void ScreenQuestInfoStage::HideQuestsView() {
    if (hideQuestsView_) {
        hideQuestsView_();
    }
}

void ScreenQuestInfoStage::SetCameraTarget(Controllers::ObjectType marker) {
    if (marker == Controllers::ObjectType::None) {
        GuardPresentation::SetCameraTarget(nullptr);
        return;
    }
    const Controllers::TutorialController* tutorial = Controllers::TutorialController::Instance();
    Controllers::TutorialObject* found =
        tutorial != nullptr ? tutorial->FindTutorialObjectByType(marker) : nullptr;
    // A missing tutorial controller and an unknown marker both end here, without touching the
    // current camera target.
    if (found == nullptr) {
        platform::log::Warning("No tutorial marker {} to point the camera at",
                               Controllers::ObjectTypeName(marker));
        return;
    }
    GuardPresentation::SetCameraTarget(&found->transform());
}

}  // namespace Brimvale::UI
