/*
 * Keeps one section's three upgrade levels, profit, stands and processing, and shows them through
 * the interfaces it implements, so callers can work with a single track without knowing the class.
 * The levels are plain counters starting at 1; queue questions are answered from the current
 * stands level. The save record carries the three levels and the bought flag to and from the
 * section.
 */
#pragma once
// The ordinary attraction: profit, stands and processing tracks; profit milestones swap the
// model for a bigger one.

#include <cstdint>

#include "core/SaveRecordDeclaration.h"
#include "sections/IProfitableSection.h"
#include "sections/IProgressableSection.h"
#include "sections/IStandSection.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionBase.h"

namespace Brimvale::Components {

class SectionUniversal : public SectionBase,
                         public IProfitableSection,
                         public IStandSection,
                         public IUniteProgressableSection,
                         public IProgressableSection {
public:
    int ProfitLevel() const override { return profitLevel_; }
    void UpgradeProfitLevel() override;
    double GetEarnPerSecond() const override;
    int StandsLevel() const override { return standsLevel_; }
    void UpgradeStandsLevel() override;
    int ProcessingLevel() const override { return processingLevel_; }
    void UpgradeProcessingLevel() override;
    void SetActiveStandsCount() override;
    const Objectives& ProgressableObjectives() const override { return progressableObjectives_; }
    // The stands level is passed in at call time, here and in the average below, so both answers
    // follow a stands upgrade with nothing cached.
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

    void Buy() override;
    void ResetSection() override;

protected:
    const Data::BonusData* CurrentMilestone() const override;
    // Milestones follow the profit level alone; the stands and processing levels play no part.
    int MilestoneLevel() const override { return profitLevel_; }

private:
    // The levels have no setters, so the record needs friendship to write them back.
    friend struct SectionUniversalSaveData;

    int32_t profitLevel_ = 1;
    int32_t standsLevel_ = 1;
    int32_t processingLevel_ = 1;
};

// Saved under the section data's Guid.
struct SectionUniversalSaveData {
    // The defaults equal those of a new section: not bought, each level at 1.
    bool IsBought = false;
    int32_t ProfitLevel = 1;
    int32_t StandsLevel = 1;
    int32_t ProcessingLevel = 1;

    void CreateMemento(const SectionUniversal& owner);
    // Copies the levels back; the registry builds the model afterwards.
    void RestoreMemento(SectionUniversal& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(SectionUniversalSaveData)

}  // namespace Brimvale::Components
