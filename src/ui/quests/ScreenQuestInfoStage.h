#pragma once
// The screen a quest's info action plays on: gestures and the camera through the presentation
// seam the camera implements (IGuardPresentation: gesture lock and camera target), the camera
// target found among the tutorial's markers, and the quests view hidden by its wrapper.

#include <functional>

#include "data/QuestButtonInfoAction.h"

namespace Brimvale::UI {

class ScreenQuestInfoStage final : public Data::QuestInfoStage {
public:
    explicit ScreenQuestInfoStage(std::function<void()> hideQuestsView)
        : hideQuestsView_(std::move(hideQuestsView)) {}

    void SetGesturesLocked(bool locked) override;
    void HideQuestsView() override;
    // A marker missing from the level leaves the camera with the player (logged).
    void SetCameraTarget(Controllers::ObjectType marker) override;

private:
    std::function<void()> hideQuestsView_;
};

}  // namespace Brimvale::UI
