/*
 * Keeps the three levels of the lifts and applies each upgrade to the scene. Processing is the
 * leading track: it sets the service time and also picks the milestone, so raising it may swap the
 * model. The stands level decides which spots are active, and the queue level is only a stored
 * number here. Saving copies the levels out, and restoring limits them by their tracks.
 */
#include "sections/SectionLifts.h"

#include "core/SaveRecords.h"
#include "data/SectionData.h"
#include "data/UpgradeLiftsProcessingData.h"
#include "data/UpgradeLiftsQueueData.h"
#include "data/UpgradeStandsData.h"
#include "sections/SectionTrack.h"
#include "sections/SectionsController.h"

namespace Brimvale::Components {

BRIMVALE_SAVE_RECORD(SectionToiToiSaveData, IsBought, ProcessingLevel, StandsLevel, QueueLevel)

using Controllers::Gameplay::SectionsController;

namespace {

const Data::UpgradeLiftsProcessingData* ProcessingTrack(const Data::SectionData* data) {
    return data != nullptr ? data->GetUpgradeType<Data::UpgradeLiftsProcessingData>() : nullptr;
}

}  // namespace

void SectionToiToiSaveData::CreateMemento(const SectionLifts& owner) {
    IsBought = owner.IsBought();
    ProcessingLevel = owner.processingLevel_;
    StandsLevel = owner.standsLevel_;
    QueueLevel = owner.queueLevel_;
}

// Restoring writes the fields directly and does not go through Buy() or the upgrade methods, so it
// neither builds a model nor switches stands.
void SectionToiToiSaveData::RestoreMemento(SectionLifts& owner) const {
    const Data::SectionData* data = owner.Data();
    owner.SetIsBought(IsBought);
    owner.processingLevel_ =
        owner.RestoredLevel("ProcessingLevel", ProcessingLevel, ProcessingTrack(data));
    owner.standsLevel_ = owner.RestoredLevel("StandsLevel", StandsLevel,
                                             SectionTrack<Data::UpgradeStandsData>(data));
    owner.queueLevel_ = owner.RestoredLevel("QueueLevel", QueueLevel,
                                            SectionTrack<Data::UpgradeLiftsQueueData>(data));
}

void SectionLifts::UpgradeStandsLevel() {
    if (SectionsController::HasMaxStandsLevel(this)) {
        return;
    }
    ++standsLevel_;
    SetActiveStandsCount();
}

void SectionLifts::UpgradeProcessingLevel() {
    if (SectionsController::HasMaxProcessingLevel(this)) {
        return;
    }
    ++processingLevel_;
    // CurrentMilestone() reads processingLevel_, so the increase must come before the swap check.
    // Updating the times first reaches the spots of the old model while they are still in the
    // current list.
    UpdateProcessingTimes();
    ChangeLevelModelWhenAvailable();
}

void SectionLifts::SetActiveStandsCount() {
    ActivateStands(standsLevel_);
}

void SectionLifts::UpgradeQueueLevel() {
    if (SectionsController::HasMaxLiftsQueueLevel(this)) {
        return;
    }
    ++queueLevel_;
}

void SectionLifts::Buy() {
    SectionBase::Buy();
    // This also runs when the base refuses a section already owned, and then sets the existing
    // spots to the current stands level again.
    SetActiveStandsCount();
}

void SectionLifts::ResetSection() {
    processingLevel_ = 1;
    standsLevel_ = 1;
    queueLevel_ = 1;
    SectionBase::ResetSection();
}

const Data::BonusData* SectionLifts::CurrentMilestone() const {
    const auto* processing = ProcessingTrack(Data());
    // A null milestone is a valid answer: the swap check treats it as no other model, while
    // CreateLevelModel() logs an error and builds nothing.
    return processing != nullptr ? processing->GetBonusDataByLevel(processingLevel_) : nullptr;
}

}  // namespace Brimvale::Components
