#pragma once
// One section kind of a resort. The same record (same Guid) serves every resort; its Guid is
// the key of the section's saved levels.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseUpgradeData.h"
#include "data/GuidRecord.h"
#include "data/SectionType.h"

namespace Brimvale::Data {

class RecordReader;

class SectionData : public GuidRecord {
public:
    static constexpr std::string_view kKind = "SectionData";

    SectionType type = SectionType::None;
    std::string icon;
    std::string sectionName;         // term key
    std::string sectionDescription;  // term key
    double buyPrice = 0;             // for the lifts also the price of each further lift stand
    bool isBoughtOnStart = false;
    bool isVisibleInSectionBuildView = false;
    bool isVisibleInStatsView = false;
    std::string buildViewDescription;             // term key
    std::vector<std::string> nonProfitTemplates;  // one per resort
    std::vector<std::string> notBoughtTemplates;  // one per resort
    std::vector<std::unique_ptr<BaseUpgradeData>> upgradeDatas;

    // The first track that is a K or derives from K; null when the section has none.
    template <class K>
    const K* GetUpgradeType() const {
        for (const auto& track : upgradeDatas) {
            if (const auto* typed = dynamic_cast<const K*>(track.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    const std::string& GetNotBoughtTemplate(int clampedIndex) const;
    const std::string& GetNonProfitTemplate(int clampedIndex) const;

    // A track of the named kind ("UpgradeProfitData", ...); null for an unknown kind.
    static std::unique_ptr<BaseUpgradeData> CreateUpgradeData(std::string_view kind);

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
