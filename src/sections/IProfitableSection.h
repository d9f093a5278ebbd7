#pragma once
// A section that pays for its services and has a profit track.

#include "sections/ISection.h"

namespace Brimvale::Components {

class IProfitableSection : public virtual ISection {
public:
    virtual int ProfitLevel() const = 0;
    virtual void UpgradeProfitLevel() = 0;
    virtual double GetEarnPerSecond() const = 0;
};

}  // namespace Brimvale::Components
