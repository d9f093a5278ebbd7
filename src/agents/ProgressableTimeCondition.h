#pragma once
// True while a spot's service (its section's processing time, with the fast-progress bonus)
// takes strictly longer than minimumTime seconds.
//
// Content: "progressableObjective" (id of an object with a ProgressableObjective),
// "minimumTime" (seconds).

#include "agents/Condition.h"

namespace Modules::Tessel {
class ProgressableObjective;
}

class ProgressableTimeCondition : public Condition {
public:
    void Configure(platform::FieldReader& fields) override;
    bool IsTrue() const override;

    void SetProgressableObjective(Modules::Tessel::ProgressableObjective* objective) {
        progressableObjective_ = objective;
    }
    void SetMinimumTime(float seconds) { minimumTime_ = seconds; }

private:
    Modules::Tessel::ProgressableObjective* progressableObjective_ = nullptr;
    float minimumTime_ = 0.0f;
};
