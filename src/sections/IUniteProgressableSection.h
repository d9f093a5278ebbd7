#pragma once
// A section whose stands all serve at one processing level.

#include "sections/ISection.h"

namespace Brimvale::Components {

class IUniteProgressableSection : public virtual ISection {
public:
    virtual int ProcessingLevel() const = 0;
    virtual void UpgradeProcessingLevel() = 0;
};

}  // namespace Brimvale::Components
