#pragma once
// A section with service spots: those of its current model, indexed by stand index, and those of
// replaced models that were still serving when their model was replaced.

#include <vector>

#include "sections/ISection.h"

namespace Modules::Tessel {
class IProgressableObjective;
}

namespace Brimvale::Components {

class IProgressableSection : public virtual ISection {
public:
    using Objectives = std::vector<Modules::Tessel::IProgressableObjective*>;

    virtual const Objectives& ProgressableObjectives() const = 0;
    // The spots of the working stands, fewest clients first; equal counts keep their order.
    virtual Objectives ProgressableObjectivesOrderByClientsCount() const = 0;
    // The mean queue length over the working stands; 0 without any.
    virtual double AvgProgressablesQueue() const = 0;
    virtual const Objectives& PreviousModelProgressableObjectivesStillBusy() const = 0;
    // The spot of a replaced model at that stand that still serves a client; null without one.
    virtual Modules::Tessel::IProgressableObjective* GetProgressingObjective(
        int standIndex) const = 0;
};

}  // namespace Brimvale::Components
