#pragma once
// The run-time state of one quest of the chain: its record, whether it is completed and
// claimed, and how far its objective has come. A quest only moves forward: open, completed
// (objective reached while it was active), claimed (reward paid).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brimvale::Data {
class BaseQuestData;
}

namespace Brimvale::Controllers::Gameplay {

// A localisation lookup: term key -> text.
using TermLookup = std::function<std::string(std::string_view term)>;

class Quest {
public:
    explicit Quest(const Brimvale::Data::BaseQuestData& data);

    const Brimvale::Data::BaseQuestData& QuestData() const { return *data_; }
    const std::string& DataGuid() const { return dataGuid_; }
    bool IsClaimed() const { return isClaimed_; }
    void SetIsClaimed(bool value) { isClaimed_ = value; }
    bool IsCompleted() const { return isCompleted_; }
    void SetIsCompleted(bool value) { isCompleted_ = value; }
    int32_t CompletedObjectivesCount() const { return completedObjectivesCount_; }
    void SetCompletedObjectivesCount(int32_t value) { completedObjectivesCount_ = value; }
    // The count within 0..objectiveValue, as the view shows it.
    int32_t CompletedObjectivesCountClamped() const;

    // Kinds that read the resort take its current value; counters start at 0.
    void Init();
    // Marks the quest completed when its objective is reached; true only at that moment.
    bool UpdateCheckIsCompleted();
    // Counters count one more (past the objective too); other kinds ignore it.
    void IncrementCompletedObjectivesCount();

    // The objective's value in the resort now: a bought section counts 1, a level its number;
    // 0 when the section or the spawner is absent. Counters have none (0).
    int32_t GetCurrentObjectiveValue() const;
    // The localised description with the objective for "{0}"; a buy quest adds the section's
    // name in bold.
    std::string GetDescription(const TermLookup& localize) const;

private:
    const Brimvale::Data::BaseQuestData* data_;
    std::string dataGuid_;
    bool isClaimed_ = false;
    bool isCompleted_ = false;
    int32_t completedObjectivesCount_ = 0;
};

}  // namespace Brimvale::Controllers::Gameplay
