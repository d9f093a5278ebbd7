#pragma once
// The lifts carry clients up to the second tour. They earn nothing; the stands track is the
// number of lifts (the first is the purchase), processing milestones swap the lifts' model and
// the queue level caps how many clients may wait.

#include <cstdint>

#include "core/SaveRecordDeclaration.h"
#include "sections/IProgressableSection.h"
#include "sections/IStandSection.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionBase.h"

namespace Brimvale::Components {

class SectionLifts : public SectionBase,
                     public IStandSection,
                     public IUniteProgressableSection,
                     public IProgressableSection {
public:
    int StandsLevel() const override { return standsLevel_; }
    void UpgradeStandsLevel() override;
    int ProcessingLevel() const override { return processingLevel_; }
    void UpgradeProcessingLevel() override;
    void SetActiveStandsCount() override;
    const Objectives& ProgressableObjectives() const override { return progressableObjectives_; }
    Objectives ProgressableObjectivesOrderByClientsCount() const override {
        return OrderByClientsCount(StandsLevel());
    }
    double AvgProgressablesQueue() const override { return AverageQueue(StandsLevel()); }
    const Objectives& PreviousModelProgressableObjectivesStillBusy() const override {
        return previousStillBusy_;
    }
    Modules::Tessel::IProgressableObjective* GetProgressingObjective(
        int standIndex) const override {
        return StillBusyAt(standIndex, true);
    }

    int QueueLevel() const { return queueLevel_; }
    void UpgradeQueueLevel();

    void Buy() override;
    void ResetSection() override;

protected:
    const Data::BonusData* CurrentMilestone() const override;
    int MilestoneLevel() const override { return processingLevel_; }

private:
    friend struct SectionToiToiSaveData;

    int32_t processingLevel_ = 1;
    int32_t standsLevel_ = 1;
    int32_t queueLevel_ = 1;
};

// Saved under the section data's Guid.
struct SectionToiToiSaveData {
    bool IsBought = false;
    int32_t ProcessingLevel = 1;
    int32_t StandsLevel = 1;
    int32_t QueueLevel = 1;

    void CreateMemento(const SectionLifts& owner);
    void RestoreMemento(SectionLifts& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(SectionToiToiSaveData)

}  // namespace Brimvale::Components
