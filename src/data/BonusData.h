#pragma once
// A profit milestone of an upgrade track: from `level` on, profit is multiplied and the section
// shows another model.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Brimvale::Data {

class RecordReader;

class BonusData {
public:
    int32_t level = 0;
    int32_t profitsMultiplier = 1;
    std::vector<std::string> sceneTemplates;  // one per resort

    const std::string& GetSceneTemplate(int clampedIndex) const;
    // An authoring check: some resort has no model for this milestone.
    bool AnyTemplateIsNull() const;

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;

    // Queries over a milestone list ascending by level, shared by the tracks that have one.
    // The last entry whose level <= `level`; the last entry when none is; null when empty.
    static const BonusData* ByLevel(const std::vector<BonusData>& list, int level);
    // The entry after ByLevel; the last entry when ByLevel already is the last.
    static const BonusData* NextByLevel(const std::vector<BonusData>& list, int level);
    // ByLevel, or the first entry when no entry's level is <= `level`.
    static const BonusData* PreviousByLevel(const std::vector<BonusData>& list, int level);
    // Product of the multipliers reached by `level`; multipliers below 1 are skipped.
    static double MultiplierByLevel(const std::vector<BonusData>& list, int level);
    // The largest milestone level; 0 for an empty list.
    static int MaxLevelOf(const std::vector<BonusData>& list);
    // Reads "bonusDatas" and checks it ascends by level.
    static void ReadList(RecordReader& fields, std::vector<BonusData>& list);
    static nlohmann::json ListToJson(const std::vector<BonusData>& list);
};

}  // namespace Brimvale::Data
