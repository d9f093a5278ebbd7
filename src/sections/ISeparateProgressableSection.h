#pragma once
// A section whose stands each have their own processing level.

#include <cstdint>
#include <span>

#include "sections/ISection.h"

namespace Brimvale::Components {

class ISeparateProgressableSection : public virtual ISection {
public:
    // One level per stand, stand 0 first.
    virtual std::span<const int32_t> ProcessingLevels() const = 0;
    virtual void UpgradeProcessingLevel(int standIndex) = 0;
};

}  // namespace Brimvale::Components
