/*
 * Tracks how far one quest has come towards the target in its data record. Objectives are of two
 * kinds: counters grow through IncrementCompletedObjectivesCount, while the others are read afresh
 * from the sections or the demon spawner on each check. Both end in the same comparison in
 * UpdateCheckIsCompleted, which sets the completed flag once. The quest neither listens to events
 * nor pays rewards; its owner must call it when something changes.
 */
#include "meta/Quest.h"

#include <algorithm>
#include <limits>

#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/QuestData.h"
#include "sections/IProfitableSection.h"
#include "sections/IStandSection.h"
#include "sections/SectionLifts.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"

namespace Brimvale::Controllers::Gameplay {
namespace {

using Data::QuestObjective;

const Components::DemonSpawner* Spawner() {
    const DemonsSpawnerController* controller = DemonsSpawnerController::Instance();
    return controller != nullptr ? controller->Spawner() : nullptr;
}

// The level of the first section of that type seen as K, or 0 without one.
template <class K, class Level>
int32_t SectionLevel(Data::SectionType type, Level level) {
    // A missing controller and a missing section both give 0, so a quest can be evaluated before
    // its section exists and simply shows no progress.
    const SectionsController* registry = SectionsController::Instance();
    const K* section = registry != nullptr ? registry->GetSectionByType<K>(type) : nullptr;
    return section != nullptr ? level(*section) : 0;
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not expanded again. The pattern must not be empty, as an empty one matches at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

// Only the address of the record is kept, so the record must outlive the quest; the Guid is
// copied.
Quest::Quest(const Data::BaseQuestData& data) : data_(&data), dataGuid_(data.Guid) {}

int32_t Quest::CompletedObjectivesCountClamped() const {
    // A counter can run past its target: 12 served against a target of 10 is shown as 10. The
    // target must not be negative, or the bounds of the clamp would be reversed.
    return std::clamp(completedObjectivesCount_, 0, data_->objectiveValue);
}

void Quest::Init() {
    if (!data_->IsIncrementable()) {
        completedObjectivesCount_ = GetCurrentObjectiveValue();
    }
}

bool Quest::UpdateCheckIsCompleted() {
    // Completion is final: a value that drops later cannot undo it, and a quest restored as
    // completed is not announced a second time.
    if (isCompleted_) {
        return false;
    }
    if (!data_->IsIncrementable()) {
        completedObjectivesCount_ = GetCurrentObjectiveValue();
    }
    if (completedObjectivesCount_ < data_->objectiveValue) {
        return false;
    }
    isCompleted_ = true;
    return true;
}

void Quest::IncrementCompletedObjectivesCount() {
    // At the largest int32_t the count stays put, because one more step would overflow.
    if (data_->IsIncrementable() &&
        completedObjectivesCount_ < std::numeric_limits<int32_t>::max()) {
        ++completedObjectivesCount_;
    }
}

int32_t Quest::GetCurrentObjectiveValue() const {
    using namespace Components;
    const Data::SectionType type = data_->ObjectiveSectionType();
    switch (data_->Objective()) {
        case QuestObjective::BuySection:
            return SectionLevel<SectionBase>(
                type, [](const SectionBase& section) { return section.IsBought() ? 1 : 0; });
        case QuestObjective::UpgradeDemonSpawnerCount:
            return Spawner() != nullptr ? Spawner()->Level() : 0;
        case QuestObjective::UpgradeDemonSpawnerSinnersLevel:
            return Spawner() != nullptr ? Spawner()->SinnersLevel() : 0;
        case QuestObjective::UpgradeLiftsQueue:
            return SectionLevel<SectionLifts>(
                type, [](const SectionLifts& lifts) { return lifts.QueueLevel(); });
        case QuestObjective::UpgradeProfitLevel:
            return SectionLevel<IProfitableSection>(
                type, [](const IProfitableSection& section) { return section.ProfitLevel(); });
        case QuestObjective::UpgradeStandsLevel:
            return SectionLevel<IStandSection>(
                type, [](const IStandSection& section) { return section.StandsLevel(); });
        case QuestObjective::UpgradeProcessingLevel:
            return SectionLevel<SectionUniversal>(
                type, [](const SectionUniversal& section) { return section.ProcessingLevel(); });
        // Counters have nothing to read from the resort; their progress exists only in the stored
        // count.
        case QuestObjective::ServeCustomer:
        case QuestObjective::RepairMysticLights:
            break;
    }
    return 0;
}

std::string Quest::GetDescription(const TermLookup& localize) const {
    // The number goes in before the title is appended, so a "{0}" within the title would stay as
    // it is.
    std::string text =
        ReplaceAll(localize(data_->description), "{0}", std::to_string(data_->objectiveValue));
    if (data_->Objective() == QuestObjective::BuySection) {
        text += " <b>" + localize(data_->title) + "</b>.";
    }
    return text;
}

}  // namespace Brimvale::Controllers::Gameplay
