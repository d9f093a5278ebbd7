#pragma once
// The record of completed tutorial steps, which many features consult before they open up.
// The steps themselves, the button locks and the text panel build on it.

#include <vector>

#include "core/ServiceSingleton.h"
#include "data/TutorialObjectType.h"
#include "data/TutorialStepType.h"
#include "economy/ProgressionQueries.h"
#include "tutorial/TutorialControllerEvents.h"

namespace Brimvale::Controllers {

class TutorialObject;

class TutorialController : public ServiceSingleton<TutorialController>,
                           public Gameplay::ITutorialProgress {
public:
    using EventType = TutorialControllerEventType;
    static constexpr const char* completedStepsKey = "completedSteps";
    static constexpr const char* loggedCompletedStepsKey = "loggedCompletedSteps";

    bool IsStepCompleted(TutorialStepType type) const override;
    // Logs, reports the first completion of each step, appends and announces it.
    void SetStepAsCompleted(TutorialStepType type);

    bool IsFirstClientAtEntrance() const override { return isFirstClientAtEntrance_; }
    void SetIsFirstClientAtEntrance(bool value) { isFirstClientAtEntrance_ = value; }
    float RateStepCompletedTime() const { return rateStepCompletedTime_; }

    // The first active marker of that type in the loaded scenes; null when there is none.
    TutorialObject* FindTutorialObjectByType(ObjectType type) const;

    const std::vector<TutorialStepType>& completedSteps() const { return completedSteps_; }
    const std::vector<TutorialStepType>& loggedCompletedSteps() const {
        return loggedCompletedSteps_;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPrepareSaveData();
    // The step's position in the opening, -1 for a type that has no step.
    static int IndexOf(TutorialStepType type);

    std::vector<TutorialStepType> completedSteps_;
    std::vector<TutorialStepType> loggedCompletedSteps_;
    bool isFirstClientAtEntrance_ = true;
    float rateStepCompletedTime_ = 0;
    bool restored_ = false;
};

}  // namespace Brimvale::Controllers
