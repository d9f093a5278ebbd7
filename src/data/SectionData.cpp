/*
 * Reads and writes one section record together with its list of upgrade tracks. Read takes the
 * plain fields first; for each entry of upgradeDatas it then looks at the kind, has
 * CreateUpgradeData build an empty track of the matching class and lets that track read its own
 * fields. ToJson goes the other way and asks each track to describe itself. Tracks keep the order
 * of the data, which decides what GetUpgradeType finds first.
 */
#include "data/SectionData.h"

#include <nlohmann/json.hpp>

#include "data/PerResort.h"
#include "data/RecordReader.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"

namespace Brimvale::Data {

// The reference may point into the record's own list, so it should not be kept past a change to
// that list.
const std::string& SectionData::GetNotBoughtTemplate(int clampedIndex) const {
    return PickPerResort(notBoughtTemplates, clampedIndex);
}

const std::string& SectionData::GetNonProfitTemplate(int clampedIndex) const {
    return PickPerResort(nonProfitTemplates, clampedIndex);
}

// Matches the text exactly, case included, and returns a track with default values that still has
// to Read its entry. A new track class needs a branch here, or Read rejects its entries.
std::unique_ptr<BaseUpgradeData> SectionData::CreateUpgradeData(std::string_view kind) {
    if (kind == UpgradeProfitData::kKind) {
        return std::make_unique<UpgradeProfitData>();
    }
    if (kind == UpgradeProcessingData::kKind) {
        return std::make_unique<UpgradeProcessingData>();
    }
    if (kind == UpgradeLiftsProcessingData::kKind) {
        return std::make_unique<UpgradeLiftsProcessingData>();
    }
    if (kind == UpgradeStandsData::kKind) {
        return std::make_unique<UpgradeStandsData>();
    }
    if (kind == UpgradeLiftsQueueData::kKind) {
        return std::make_unique<UpgradeLiftsQueueData>();
    }
    return nullptr;
}

void SectionData::Read(RecordReader& fields) {
    fields.Enum("type", type, &SectionTypeFromName);
    fields.Field("icon", icon);
    fields.Field("sectionName", sectionName);
    fields.Field("sectionDescription", sectionDescription);
    fields.Field("buyPrice", buyPrice);
    fields.Field("isBoughtOnStart", isBoughtOnStart);
    fields.Field("isVisibleInSectionBuildView", isVisibleInSectionBuildView);
    fields.Field("isVisibleInStatsView", isVisibleInStatsView);
    fields.Field("buildViewDescription", buildViewDescription);
    fields.Field("nonProfitTemplates", nonProfitTemplates);
    fields.Field("notBoughtTemplates", notBoughtTemplates);
    fields.Objects("upgradeDatas", [this](RecordReader& entry, size_t) {
        std::string kind;
        if (!entry.Has("kind")) {
            entry.Fail("kind", "missing: every upgrade track names its kind");
        }
        entry.Field("kind", kind);
        std::unique_ptr<BaseUpgradeData> track = CreateUpgradeData(kind);
        if (!track) {
            // The next statement dereferences track, so this relies on Fail not returning.
            entry.Fail("kind", "'" + kind + "' is not an upgrade kind");
        }
        track->Read(entry);
        // Lookups take the first track of a kind: a second one would never be used.
        for (const auto& earlier : upgradeDatas) {
            // Exact kinds are compared, so UpgradeProcessingData and the derived
            // UpgradeLiftsProcessingData do not count as duplicates of each other.
            if (earlier->Kind() == track->Kind()) {
                entry.Fail("kind", "'" + kind + "' is listed twice");
            }
        }
        upgradeDatas.push_back(std::move(track));
    });
    fields.NotNegative("buyPrice", buyPrice);
}

nlohmann::json SectionData::ToJson() const {
    // Created as an array explicitly so that a section without tracks is written as [] and not as
    // null.
    nlohmann::json tracks = nlohmann::json::array();
    for (const auto& track : upgradeDatas) {
        tracks.push_back(track->ToJson());
    }
    return {{"name", name},
            {"Guid", Guid},
            {"type", SectionTypeName(type)},
            {"icon", icon},
            {"sectionName", sectionName},
            {"sectionDescription", sectionDescription},
            {"buyPrice", buyPrice},
            {"isBoughtOnStart", isBoughtOnStart},
            {"isVisibleInSectionBuildView", isVisibleInSectionBuildView},
            {"isVisibleInStatsView", isVisibleInStatsView},
            {"buildViewDescription", buildViewDescription},
            {"nonProfitTemplates", nonProfitTemplates},
            {"notBoughtTemplates", notBoughtTemplates},
            {"upgradeDatas", std::move(tracks)}};
}

}  // namespace Brimvale::Data
