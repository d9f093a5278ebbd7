#pragma once
// An epic upgrade that speeds up the service of one section kind.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "data/EpicUpgradeData.h"
#include "data/SectionType.h"

namespace Brimvale::Data {

class EpicUpgradeDataManager : public EpicUpgradeData {
public:
    static constexpr std::string_view kKind = "EpicUpgradeDataManager";

    SectionType sectionType = SectionType::None;

    std::string_view Kind() const override { return kKind; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

}  // namespace Brimvale::Data
