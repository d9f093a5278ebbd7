/*
 * Reads, checks and writes profit milestones, and answers questions about them by level. A list
 * comes in through ReadList, which has Read fill and check the single entries and then checks the
 * list as a whole. ByLevel, NextByLevel and PreviousByLevel rest on LastReached and so count on
 * the ascending order that ReadList checks; MultiplierByLevel and MaxLevelOf look at each entry
 * and work in any order. The pointers handed out point into the caller's list and last only until
 * it is changed or destroyed.
 */
#include "data/BonusData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/PerResort.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {
namespace {

// Position of the last entry whose level is <= `level`, -1 when there is none.
int LastReached(const std::vector<BonusData>& list, int level) {
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // The scan keeps overwriting, so the last match wins: with levels 1, 10 and 25, level 12
        // gives position 1 and level 0 gives -1.
        if (list[i].level <= level) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace

const std::string& BonusData::GetSceneTemplate(int clampedIndex) const {
    return PickPerResort(sceneTemplates, clampedIndex);
}

bool BonusData::AnyTemplateIsNull() const {
    // Null means an empty name here. An empty list gives false, which is why Read checks for
    // entries separately.
    return std::any_of(sceneTemplates.begin(), sceneTemplates.end(),
                       [](const std::string& name) { return name.empty(); });
}

void BonusData::Read(RecordReader& fields) {
    fields.Field("level", level);
    fields.Field("profitsMultiplier", profitsMultiplier);
    fields.Field("sceneTemplates", sceneTemplates);
    fields.AtLeast("level", level, 1);
    // Below 1 a milestone only changes the model: its factor is left out of the product.
    fields.AtLeast("profitsMultiplier", profitsMultiplier, 0);
    fields.HoldsAnEntry("sceneTemplates", sceneTemplates.size());
}

nlohmann::json BonusData::ToJson() const {
    return {{"level", level},
            {"profitsMultiplier", profitsMultiplier},
            {"sceneTemplates", sceneTemplates}};
}

const BonusData* BonusData::ByLevel(const std::vector<BonusData>& list, int level) {
    if (list.empty()) {
        return nullptr;
    }
    const int found = LastReached(list, level);
    return found >= 0 ? &list[static_cast<size_t>(found)] : &list.back();
}

const BonusData* BonusData::NextByLevel(const std::vector<BonusData>& list, int level) {
    if (list.empty()) {
        return nullptr;
    }
    const int found = LastReached(list, level);
    // Below every milestone ByLevel is the last entry, and so is its successor.
    if (found < 0 || static_cast<size_t>(found) + 1 >= list.size()) {
        return &list.back();
    }
    // With levels 1, 10 and 25, level 12 has found 1 and gives the milestone at 25. The test above
    // keeps this index in range.
    return &list[static_cast<size_t>(found) + 1];
}

const BonusData* BonusData::PreviousByLevel(const std::vector<BonusData>& list, int level) {
    if (list.empty()) {
        return nullptr;
    }
    const int found = LastReached(list, level);
    return found >= 0 ? &list[static_cast<size_t>(found)] : &list.front();
}

double BonusData::MultiplierByLevel(const std::vector<BonusData>& list, int level) {
    // Widened: a long chain of int32 factors must not overflow.
    double product = 1;
    for (const BonusData& entry : list) {
        // With levels 1, 10 and 25 and factors 1, 2 and 3, level 12 gives 1 * 2 = 2 and level 25
        // gives 6.
        if (entry.level <= level && entry.profitsMultiplier >= 1) {
            product *= entry.profitsMultiplier;
        }
    }
    return product;
}

int BonusData::MaxLevelOf(const std::vector<BonusData>& list) {
    int highest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        highest = i == 0 ? list[i].level : std::max(highest, list[i].level);
    }
    return highest;
}

void BonusData::ReadList(RecordReader& fields, std::vector<BonusData>& list) {
    // The milestones choose the section's model: a section needs one from its first level on.
    if (!fields.Has("bonusDatas")) {
        // Without the field the list stays as it was, so the check looks at what it already holds.
        fields.HoldsAnEntry("bonusDatas", list.size());
        return;
    }
    std::vector<BonusData> read;
    fields.Objects("bonusDatas",
                   [&read](RecordReader& element, size_t) { read.emplace_back().Read(element); });
    for (size_t i = 1; i < read.size(); ++i) {
        // Equal levels fail too: 1, 10, 10 is reported at bonusDatas[2].level.
        if (read[i].level <= read[i - 1].level) {
            fields.Fail("bonusDatas[" + std::to_string(i) + "].level",
                        "milestones must ascend by level");
        }
    }
    fields.HoldsAnEntry("bonusDatas", read.size());
    // Emptiness is tested first because front() on an empty vector is undefined.
    fields.Require("bonusDatas[0].level", read.empty() || read.front().level == 1,
                   "the first milestone must be at level 1: it is the model a new section shows");
    list = std::move(read);
}

nlohmann::json BonusData::ListToJson(const std::vector<BonusData>& list) {
    // Made an array from the start: a default json value is null, so an empty list would otherwise
    // be written as null, not [].
    nlohmann::json array = nlohmann::json::array();
    for (const BonusData& entry : list) {
        array.push_back(entry.ToJson());
    }
    return array;
}

}  // namespace Brimvale::Data
