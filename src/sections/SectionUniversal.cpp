/*
 * Implements the common kind of section, with one level each for profit, stands and processing
 * shared by the whole section. Profit upgrades can change the model, stands upgrades switch spots
 * on, and processing upgrades refresh the times of running services. Limits come from
 * SectionsController before a level is raised. Saved levels are limited by the matching track when
 * they are restored.
 */
#include "sections/SectionUniversal.h"

#include "core/SaveRecords.h"
#include "data/SectionData.h"
#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"
#include "data/UpgradeStandsData.h"
#include "sections/SectionTrack.h"
#include "sections/SectionsController.h"

namespace Brimvale::Components {

BRIMVALE_SAVE_RECORD(SectionUniversalSaveData, IsBought, ProfitLevel, StandsLevel, ProcessingLevel)

using Controllers::Gameplay::SectionsController;

void SectionUniversalSaveData::CreateMemento(const SectionUniversal& owner) {
    IsBought = owner.IsBought();
    ProfitLevel = owner.profitLevel_;
    StandsLevel = owner.standsLevel_;
    ProcessingLevel = owner.processingLevel_;
}

void SectionUniversalSaveData::RestoreMemento(SectionUniversal& owner) const {
    const Data::SectionData* data = owner.Data();
    // Only the flag is set, so no model appears through this call. The levels below are likewise
    // assigned without the scene changes an upgrade would make.
    owner.SetIsBought(IsBought);
    owner.profitLevel_ = owner.RestoredLevel("ProfitLevel", ProfitLevel,
                                             SectionTrack<Data::UpgradeProfitData>(data));
    owner.standsLevel_ = owner.RestoredLevel("StandsLevel", StandsLevel,
                                             SectionTrack<Data::UpgradeStandsData>(data));
    owner.processingLevel_ = owner.RestoredLevel("ProcessingLevel", ProcessingLevel,
                                                 SectionTrack<Data::UpgradeProcessingData>(data));
}

void SectionUniversal::UpgradeProfitLevel() {
    if (SectionsController::HasMaxLevel(this)) {
        return;
    }
    ++profitLevel_;
    // The milestone is looked up by profitLevel_, so the level has to rise before this check.
    // Nothing is swapped while the section is not bought or the milestone keeps the same template.
    ChangeLevelModelWhenAvailable();
}

double SectionUniversal::GetEarnPerSecond() const {
    if (!IsBought()) {
        return 0;
    }
    const float time = SectionsController::GetProcessingTime(this);
    if (time <= 0) {
        return 0;  // no processing track: no service, no earnings
    }
    // Every stand works at the same speed, so one rate is multiplied by the stands level. Profit
    // 10, time 2 and 3 stands give 10 / 2 * 3 = 15 per second.
    return SectionsController::GetProfit(this) / time * standsLevel_;
}

void SectionUniversal::UpgradeStandsLevel() {
    if (SectionsController::HasMaxStandsLevel(this)) {
        return;
    }
    ++standsLevel_;
    SetActiveStandsCount();
}

void SectionUniversal::UpgradeProcessingLevel() {
    if (SectionsController::HasMaxProcessingLevel(this)) {
        return;
    }
    ++processingLevel_;
    // No model check is needed here, because the milestone depends on the profit level alone.
    UpdateProcessingTimes();
}

void SectionUniversal::SetActiveStandsCount() {
    ActivateStands(standsLevel_);
}

void SectionUniversal::Buy() {
    SectionBase::Buy();
    // After a refused purchase this still runs and matches the existing spots to the stands level.
    SetActiveStandsCount();
}

void SectionUniversal::ResetSection() {
    profitLevel_ = 1;
    standsLevel_ = 1;
    processingLevel_ = 1;
    // The base call resets the bought flag from the record; the spots in the scene keep their
    // state until SetActiveStandsCount() runs again.
    SectionBase::ResetSection();
}

const Data::BonusData* SectionUniversal::CurrentMilestone() const {
    const auto* profit =
        Data() != nullptr ? Data()->GetUpgradeType<Data::UpgradeProfitData>() : nullptr;
    return profit != nullptr ? profit->GetBonusDataByLevel(profitLevel_) : nullptr;
}

}  // namespace Brimvale::Components
