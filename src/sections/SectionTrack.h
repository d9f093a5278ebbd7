#pragma once
// The upgrade track of kind K of a section's record; null without a record or such a track.

#include "data/SectionData.h"

namespace Brimvale::Components {

template <class K>
const K* SectionTrack(const Data::SectionData* data) {
    return data != nullptr ? data->GetUpgradeType<K>() : nullptr;
}

}  // namespace Brimvale::Components
