#pragma once
// An epic upgrade of the advert offers; it behaves exactly like the base record.

#include <string_view>

#include "data/EpicUpgradeData.h"

namespace Brimvale::Data {

class EpicUpgradeDataAd : public EpicUpgradeData {
public:
    static constexpr std::string_view kKind = "EpicUpgradeDataAd";

    std::string_view Kind() const override { return kKind; }
};

}  // namespace Brimvale::Data
