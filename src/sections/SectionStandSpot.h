#pragma once
// Marks one stand of a section model. Spots are numbered in hierarchy order when the model is
// created; a section keeps exactly its first StandsLevel spots active.

#include "platform/scene/Component.h"

namespace Brimvale::Components {

class SectionStandSpot : public platform::Component {
public:
    int StandIndex() const { return standIndex_; }
    void SetStandIndex(int index) { standIndex_ = index; }

private:
    int standIndex_ = -1;
};

}  // namespace Brimvale::Components
