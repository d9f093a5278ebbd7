/*
 * Runs the entrance, where profit and stands have one level each but processing has one per stand.
 * The profit level picks the milestone and so the model, while processing upgrades only change
 * service times. Because stands can differ in speed, earnings are summed stand by stand. The fixed
 * stand limit holds for restoring, upgrading and earning alike, since the processing levels live
 * in an array of that size.
 */
#include "sections/SectionParkEntrance.h"

#include <algorithm>

#include "core/SaveRecords.h"
#include "data/SectionData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "platform/log/Log.h"
#include "sections/SectionTrack.h"
#include "sections/SectionsController.h"

namespace Brimvale::Components {

BRIMVALE_SAVE_RECORD(SectionParkEntranceSaveData, ProfitLevel, StandsLevel, ProcessingLevels)

using Controllers::Gameplay::SectionsController;

void SectionParkEntranceSaveData::CreateMemento(const SectionParkEntrance& owner) {
    ProfitLevel = owner.profitLevel_;
    StandsLevel = owner.standsLevel_;
    ProcessingLevels.assign(owner.processingLevels_.begin(), owner.processingLevels_.end());
}

void SectionParkEntranceSaveData::RestoreMemento(SectionParkEntrance& owner) const {
    const Data::SectionData* data = owner.Data();
    owner.profitLevel_ = owner.RestoredLevel("ProfitLevel", ProfitLevel,
                                             SectionTrack<Data::UpgradeProfitData>(data));
    // Both the track and the fixed stand limit apply, and the lower one wins.
    owner.standsLevel_ =
        owner.RestoredLevel("StandsLevel", StandsLevel, SectionTrack<Data::UpgradeStandsData>(data),
                            SectionParkEntrance::MaxStandsCount);
    // The shorter list sets the count, so neither is read or written past its end. A save with 3
    // levels restores stands 0 to 2; one with 7 restores only the first 5.
    const size_t count = std::min(ProcessingLevels.size(), owner.processingLevels_.size());
    for (size_t stand = 0; stand < count; ++stand) {
        owner.processingLevels_[stand] =
            owner.RestoredLevel("ProcessingLevels", ProcessingLevels[stand],
                                SectionTrack<Data::UpgradeProcessingData>(data));
    }
}

void SectionParkEntrance::UpgradeProfitLevel() {
    if (SectionsController::HasMaxLevel(this)) {
        return;
    }
    ++profitLevel_;
    ChangeLevelModelWhenAvailable();
}

double SectionParkEntrance::GetEarnPerSecond() const {
    if (!IsBought()) {
        return 0;
    }
    const double profit = SectionsController::GetProfit(this);
    double sum = 0;
    for (int stand = 0; stand < std::min(standsLevel_, MaxStandsCount); ++stand) {
        const float time = SectionsController::GetProcessingTime(this, stand);
        // A stand without a positive time adds nothing, which also avoids dividing by zero. Profit
        // 10 with times 2 and 5 gives 10 / 2 + 10 / 5 = 7 per second.
        if (time > 0) {
            sum += profit / time;
        }
    }
    return sum;
}

void SectionParkEntrance::UpgradeStandsLevel() {
    if (SectionsController::HasMaxStandsLevel(this) || standsLevel_ >= MaxStandsCount) {
        return;
    }
    ++standsLevel_;
    SetActiveStandsCount();
}

void SectionParkEntrance::UpgradeProcessingLevel(int standIndex) {
    // The index is checked before the level lookup and the array access, where a negative value
    // cast to size_t would point far outside. It is compared with the fixed limit and not with
    // standsLevel_, so a stand that is not open yet can be upgraded.
    if (standIndex < 0 || standIndex >= MaxStandsCount) {
        platform::log::Warning("The park entrance has no stand {}", standIndex);
        return;
    }
    if (SectionsController::HasMaxProcessingLevel(this, standIndex)) {
        return;
    }
    ++processingLevels_[static_cast<size_t>(standIndex)];
    UpdateProcessingTimes();
}

void SectionParkEntrance::SetActiveStandsCount() {
    ActivateStands(standsLevel_);
}

void SectionParkEntrance::ResetSection() {
    profitLevel_ = 1;
    standsLevel_ = 1;
    // All five entries go back to 1, including those of stands that are not open.
    processingLevels_.fill(1);
    SectionBase::ResetSection();
}

const Data::BonusData* SectionParkEntrance::CurrentMilestone() const {
    const auto* profit =
        Data() != nullptr ? Data()->GetUpgradeType<Data::UpgradeProfitData>() : nullptr;
    return profit != nullptr ? profit->GetBonusDataByLevel(profitLevel_) : nullptr;
}

}  // namespace Brimvale::Components
