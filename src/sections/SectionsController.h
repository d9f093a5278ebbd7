#pragma once
// The registry of the loaded resort's sections and the place where the economy is computed:
// profit per service, service times, earnings, prices and maximum checks. It restores, builds
// and saves the sections and announces every purchase and upgrade on the bus, with the section
// (a Components::SectionBase*) as payload.
//
// The economy queries are recomputed on every call; the per-section ones need no registry and
// are static. Bonuses come from IEpicUpgradeBonuses and IBoosterBonuses (none: no bonus).

#include <any>
#include <array>
#include <vector>

#include "core/ServiceSingleton.h"
#include "data/SectionType.h"
#include "economy/ProgressionQueries.h"
#include "sections/SectionBase.h"

namespace Modules::Tessel {
class IProgressableObjective;
}

namespace Brimvale::Components {
class IProfitableSection;
class IProgressableSection;
class IStandSection;
class IUniteProgressableSection;
class ISeparateProgressableSection;
class SectionUniversal;
class SectionLifts;
}  // namespace Brimvale::Components

namespace Brimvale::Controllers::Gameplay {

class SectionsController : public ServiceSingleton<SectionsController>,
                           public IResortProgressReset,
                           public IResortEarnings {
public:
    // The order of the section views. A type not listed sorts before every listed type.
    static const std::array<Data::SectionType, 10>& DisplayOrder();

    // ---- economy of one section ("none" arguments give the sentinels: 0 profit, -1 prices
    // and times, false maxima, -1 milestones; so does a section without the track asked for)
    static double GetProfit(const Components::IProfitableSection* section);
    static float GetProcessingTime(const Components::IUniteProgressableSection* section);
    static float GetProcessingTime(const Components::ISeparateProgressableSection* section,
                                   int standIndex);
    static float GetProcessingTimeWithFastProgressBonus(
        const Components::IUniteProgressableSection* section);
    // Universal sections and the lifts: 60 / processing time x stands; 0 without a track.
    static float GetCustomersServedPerMinute(const Components::IUniteProgressableSection* section);

    static double GetProfitUpgradeCost(const Components::IProfitableSection* section);
    static double GetStandsUpgradePrice(const Components::IStandSection* section);
    static double GetProcessingUpgradePrice(const Components::IUniteProgressableSection* section);
    static double GetProcessingUpgradePrice(const Components::ISeparateProgressableSection* section,
                                            int standIndex);
    static double GetLiftsStandUpgradePrice(const Components::SectionLifts* lifts);
    static double GetLiftsQueueUpgradePrice(const Components::SectionLifts* lifts);

    static bool HasMaxLevel(const Components::IProfitableSection* section);
    static bool HasMaxStandsLevel(const Components::IStandSection* section);
    static bool HasMaxProcessingLevel(const Components::IUniteProgressableSection* section);
    static bool HasMaxProcessingLevel(const Components::ISeparateProgressableSection* section,
                                      int standIndex);
    static bool HasMaxLiftsQueueLevel(const Components::SectionLifts* lifts);

    static int GetNextBonusProfitLevelNumber(const Components::IProfitableSection* section);
    static int GetPreviousBonusProfitLevelNumber(const Components::IProfitableSection* section);
    static int GetNextBonusProfitLevelMultiplierValue(
        const Components::IProfitableSection* section);

    static double GetGuardianOfHellBonusMultiplier();
    static float GetEpicUpgradeStaffTrainingBonusMultiplier();
    static float GetEpicUpgradeManagerBonusMultiplier(Data::SectionType type);

    // ---- economy of the resort
    double GetTotalProfit() const;
    // The rate of the bought profitable section of that type; for None, or a type with no
    // bought section, the sum of every bought section's rate x earningsPerSecondMultiplier.
    double GetMoneyEarningsPerSecond(Data::SectionType type) const;
    // GetMoneyEarningsPerSecond(None): the whole resort.
    double GetResortMoneyEarningsPerSecond() const override;
    double GetMoneyEarningsPerMinute(Data::SectionType type) const;
    float GetTotalCustomersServedPerMinute() const;
    float GetParkEntranceCustomersServedPerMinute(int standIndex) const;
    float GetTotalParkEntranceCustomersServedPerMinute() const;

    // ---- registry (empty until EverythingLoaded)
    const std::vector<Components::SectionBase*>& Sections() const { return sections_; }
    Components::SectionBase* CurrentSelectedSection() const { return currentSelectedSection_; }
    std::vector<Components::SectionBase*> SectionsSorted() const;
    // The first section whose data has the type, as a K; null when absent or of another kind.
    template <class K = Components::SectionBase>
    K* GetSectionByType(Data::SectionType type) const {
        for (Components::SectionBase* section : sections_) {
            if (section->Type() == type) {
                return dynamic_cast<K*>(section);
            }
        }
        return nullptr;
    }
    // Among the bought universal sections in display order; null at the ends.
    Components::SectionUniversal* GetNextUniversalSection(
        const Components::SectionBase* section) const;
    Components::SectionUniversal* GetPreviousUniversalSection(
        const Components::SectionBase* section) const;
    // The section before it in display order, of any kind; null for the first.
    Components::SectionBase* GetPreviousSection(const Components::SectionBase* section) const;

    // ---- service spots (only initialized spots active in the scene are offered)
    // Of the first progressable section of the type, bought or not: a random spot, or the one
    // with the fewest clients (the first of equals). Null, logged, without such a section.
    Modules::Tessel::IProgressableObjective* GetProgressableObjective(Data::SectionType type,
                                                                      bool forceRandom) const;
    // Of a random bought progressable section whose type is not excluded; null without one.
    Modules::Tessel::IProgressableObjective* GetLeastOccupancyProgressableObjectiveExcept(
        const std::vector<Data::SectionType>& excluded) const;
    Modules::Tessel::IProgressableObjective* GetRandomProgressableObjectiveExcept(
        const std::vector<Data::SectionType>& excluded) const;
    // The current spot at that stand of the first progressable section of the type, active or
    // not; null when absent.
    Modules::Tessel::IProgressableObjective* GetProgressableStandObjective(Data::SectionType type,
                                                                           int standIndex) const;

    // ---- operations (the caller has taken the payment)
    // Refused, with a warning and no event, for a section that is already bought.
    void BuySection(Components::SectionBase* section);
    void UpgradeProfitsLevel(Components::IProfitableSection* section);
    void UpgradeStandsLevel(Components::IStandSection* section);
    void UpgradeProcessingLevel(Components::IUniteProgressableSection* section);
    void UpgradeProcessingLevel(Components::ISeparateProgressableSection* section, int standIndex);
    void UpgradeLiftsQueueLevel(Components::SectionLifts* lifts);
    void ChangeCurrentSelectedSection(Components::SectionBase* section);
    void ResetSections();
    // Moves waiting clients from the longest queues to the shortest, one per attempt, as many
    // attempts as the average queue length (the new stand counts). Called by UpgradeStandsLevel.
    void ShuffleClientsInQueues(Components::IProgressableSection* section);

    // The move to the next resort resets the sections first.
    int ResetOrder() const override { return 0; }
    void ResetForNextResort() override { ResetSections(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnEverythingLoaded();
    void OnPrepareSaveData();
    void OnSectionClicked(const std::any& payload);
    void RestoreSections();
    void CreateSectionLevels();
    Components::IProgressableSection* RandomBoughtProgressableSectionExcept(
        const std::vector<Data::SectionType>& excluded) const;

    std::vector<Components::SectionBase*> sections_;
    Components::SectionBase* currentSelectedSection_ = nullptr;
};

}  // namespace Brimvale::Controllers::Gameplay
