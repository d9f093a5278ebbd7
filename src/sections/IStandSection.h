#pragma once
// A section whose number of working stands is a track.

#include "sections/ISection.h"

namespace Brimvale::Components {

class IStandSection : public virtual ISection {
public:
    virtual int StandsLevel() const = 0;
    virtual void UpgradeStandsLevel() = 0;
};

}  // namespace Brimvale::Components
