#pragma once
// The gate every client passes first: ticket stands with one processing level each. Owned from
// the start of every resort; bought again on every load, since its save has no bought flag.

#include <array>
#include <cstdint>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "sections/IProfitableSection.h"
#include "sections/IProgressableSection.h"
#include "sections/ISeparateProgressableSection.h"
#include "sections/IStandSection.h"
#include "sections/SectionBase.h"

namespace Brimvale::Components {

class SectionParkEntrance : public SectionBase,
                            public IProfitableSection,
                            public IStandSection,
                            public ISeparateProgressableSection,
                            public IProgressableSection {
public:
    // The entrance has at most this many stands, whatever its stands track says.
    static constexpr int MaxStandsCount = 5;

    int ProfitLevel() const override { return profitLevel_; }
    void UpgradeProfitLevel() override;
    double GetEarnPerSecond() const override;
    int StandsLevel() const override { return standsLevel_; }
    void UpgradeStandsLevel() override;
    std::span<const int32_t> ProcessingLevels() const override { return processingLevels_; }
    // Refused for a stand index outside 0 .. MaxStandsCount - 1.
    void UpgradeProcessingLevel(int standIndex) override;
    void SetActiveStandsCount() override;
    const Objectives& ProgressableObjectives() const override { return progressableObjectives_; }
    Objectives ProgressableObjectivesOrderByClientsCount() const override {
        return OrderByClientsCount(StandsLevel());
    }
    double AvgProgressablesQueue() const override { return AverageQueue(StandsLevel()); }
    const Objectives& PreviousModelProgressableObjectivesStillBusy() const override {
        return previousStillBusy_;
    }
    // Busy at all: the entrance hands over a client whether or not it is served yet.
    Modules::Tessel::IProgressableObjective* GetProgressingObjective(
        int standIndex) const override {
        return StillBusyAt(standIndex, false);
    }

    void ResetSection() override;

protected:
    const Data::BonusData* CurrentMilestone() const override;
    int MilestoneLevel() const override { return profitLevel_; }

private:
    friend struct SectionParkEntranceSaveData;

    int32_t profitLevel_ = 1;
    int32_t standsLevel_ = 1;
    std::array<int32_t, MaxStandsCount> processingLevels_{1, 1, 1, 1, 1};
};

// Saved under the section data's Guid. No bought flag: the entrance is bought on every load.
struct SectionParkEntranceSaveData {
    int32_t ProfitLevel = 1;
    int32_t StandsLevel = 1;
    std::vector<int32_t> ProcessingLevels{1, 1, 1, 1, 1};

    void CreateMemento(const SectionParkEntrance& owner);
    // Levels beyond the fifth are ignored; stands missing from a short list keep level 1.
    void RestoreMemento(SectionParkEntrance& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(SectionParkEntranceSaveData)

}  // namespace Brimvale::Components
