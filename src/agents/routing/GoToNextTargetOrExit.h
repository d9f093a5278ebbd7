#pragma once
// Sends a client on after a service: to the tutorial's forced target, to the next section of its
// tour, to the lifts for a second tour once its services are counted (when the lifts are bought),
// and after the second tour out through a random exit spot. Completes when the client has been
// served at the chosen spot, or one frame after it was handed to the exit.
//
// A client that finds no section to go to stands where it is, reported as stuck, and tries
// again every second (buying a section sets it going).
//
// Content ("GoToNextTargetOrExit"): "random" (true: a random bought section; false: "target"),
// "canReusePreviousSection" (false), "target" (id of an object with a ProgressableObjective).

#include "agents/BehaviourAction.h"
#include "platform/scene/Ref.h"

namespace Brimvale::Components {
class SectionBase;
}

namespace Modules::Tessel {

class ProgressableObjective;

namespace Actions {

class GoToNextTargetOrExit : public BehaviourAction {
public:
    struct Choice {
        bool random = true;
        bool canReusePreviousSection = false;
        platform::Ref<ProgressableObjective> target;
    };

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // After a service at previousSection (none: the tour starts): a random bought section
    // other than the park entrance, the lifts and the one just left (which may come again
    // when reuse is allowed, or when it is Bricks and Rakes is not bought), and in it the stand
    // with the fewest clients. Without `random`, the configured target.
    ProgressableObjective* GetNextLeastOccupancyProgressableObjective(
        const Brimvale::Components::SectionBase* previousSection) const;
    static ProgressableObjective* ChooseNext(const Choice& choice,
                                             const Brimvale::Components::SectionBase* previous);

    bool Random() const { return random_; }
    void SetRandom(bool value) { random_ = value; }
    bool CanReusePreviousSection() const { return canReusePreviousSection_; }
    void SetCanReusePreviousSection(bool value) { canReusePreviousSection_ = value; }
    ProgressableObjective* Target() const { return target_; }
    void SetTarget(ProgressableObjective* target) { target_ = target; }

private:
    Choice MakeChoice() const;

    bool random_ = true;
    bool canReusePreviousSection_ = false;
    ProgressableObjective* target_ = nullptr;
};

}  // namespace Actions
}  // namespace Modules::Tessel
