/*
 * Turns quest records from authored JSON into checked fields and back. Reading runs base first, so
 * a section quest passes the shared checks before its section type is judged. A value that breaks
 * a rule ends the read by exception.
 */
#include "data/QuestData.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "data/EnumNames.h"
#include "data/QuestButtonInfoAction.h"
#include "data/RecordReader.h"

namespace Brimvale::Data {
namespace {

constexpr std::pair<QuestRewardType, std::string_view> kRewardNames[] = {
    {QuestRewardType::None, "None"},
    {QuestRewardType::Money, "Money"},
    {QuestRewardType::Diamonds, "Diamonds"},
};

}  // namespace

std::string_view QuestRewardTypeName(QuestRewardType type) {
    return NameOf(kRewardNames, type);
}

std::optional<QuestRewardType> QuestRewardTypeFromName(std::string_view name) {
    return ValueOf(kRewardNames, name);
}

void BaseQuestData::Read(RecordReader& fields) {
    fields.OptionalKind(Kind());
    fields.Field("title", title);
    fields.Field("description", description);
    fields.Enum("rewardType", rewardType, &QuestRewardTypeFromName);
    fields.Field("rewardValue", rewardValue);
    // Also covers the default when the field is absent; 0 passes, -1 fails.
    if (rewardValue < 0) {
        fields.Fail("rewardValue", "must not be negative");
    }
    fields.Field("objectiveValue", objectiveValue);
    // A target of 0 would complete before the player did anything.
    if (objectiveValue < 1) {
        fields.Fail("objectiveValue", "must be at least 1");
    }
    // The reader keeps this member's address until references are resolved, so the record must not
    // move before then.
    fields.Reference("buttonInfoActionBase", buttonInfoActionBase);
}

// A missing info action is written as an empty name, which Reference reads back as none.
nlohmann::json BaseQuestData::ToJson() const {
    return {{"kind", Kind()},
            {"name", name},
            {"Guid", Guid},
            {"title", title},
            {"description", description},
            {"rewardType", QuestRewardTypeName(rewardType)},
            {"rewardValue", rewardValue},
            {"objectiveValue", objectiveValue},
            {"buttonInfoActionBase",
             buttonInfoActionBase != nullptr ? buttonInfoActionBase->name : std::string()}};
}

template <class Base>
void SectionQuestData<Base>::Read(RecordReader& fields) {
    Base::Read(fields);
    // An absent field keeps the default: the lifts queue quest presets Lifts and passes, while the
    // other section kinds start at None and fail.
    fields.Enum("sectionType", sectionType, &SectionTypeFromName);
    // Without a section the quest could never complete.
    if (sectionType == SectionType::None) {
        fields.Fail("sectionType", "this quest kind needs a section type");
    }
}

template <class Base>
nlohmann::json SectionQuestData<Base>::ToJson() const {
    nlohmann::json json = Base::ToJson();
    json["sectionType"] = SectionTypeName(sectionType);
    return json;
}

// The member bodies live in this file, so a further base needs its own line here to link.
template class SectionQuestData<BaseQuestData>;
template class SectionQuestData<BaseIncrementableQuestData>;

}  // namespace Brimvale::Data
