#pragma once
// What the economy asks of the subsystems above it. The meta controllers and the sections
// implement these; the economy finds them with ServiceLocator, so no layer includes one above.

#include "data/EpicUpgradeType.h"
#include "data/SectionType.h"
#include "data/TutorialStepType.h"

namespace Brimvale::Controllers::Gameplay {

// Answered by the epic upgrades controller.
class IEpicUpgradeBonuses {
public:
    virtual ~IEpicUpgradeBonuses() = default;
    // The current bonus of the first upgrade of that type: 0 when there is no such upgrade,
    // -1 when it has no bonus record.
    virtual float GetCurrentBonusValueByType(Data::EpicUpgradeType type) const = 0;
    virtual bool IsGuardBought() const = 0;
    // The current bonus of the manager of that section type; false when it has none.
    virtual bool TryGetManagerBonusValue(Data::SectionType type, float& bonus) const = 0;
};

// Answered by the boosters controller.
class IBoosterBonuses {
public:
    virtual ~IBoosterBonuses() = default;
    // The bonus fraction of the booster of that section and type; 0 when there is none.
    virtual float GetBonusMultiplierBySection(Data::SectionType section,
                                              Data::BoosterType type) const = 0;
};

// Answered by the tutorial controller: the features that open up with the opening's steps
// (arrivals, the restored crowd) ask it from below.
class ITutorialProgress {
public:
    virtual ~ITutorialProgress() = default;
    virtual bool IsStepCompleted(TutorialStepType type) const = 0;
    // The tutorial's first client has not yet finished at the park entrance.
    virtual bool IsFirstClientAtEntrance() const = 0;
};

// Answered by the sections registry: what the whole resort earns a second right now.
class IResortEarnings {
public:
    virtual ~IResortEarnings() = default;
    virtual double GetResortMoneyEarningsPerSecond() const = 0;
};

// Answered by the ad campaign.
class IAdCampaignBonus {
public:
    virtual ~IAdCampaignBonus() = default;
    // 2 while the campaign runs, else 1.
    virtual float GetCampaignProfitBonusMultiplier() const = 0;
    virtual float CurrentBonusTimeLeft() const = 0;
};

// Answered by the special bonuses: the two timed bonuses and the VIP client's reward.
class ISpecialBonusState {
public:
    virtual ~ISpecialBonusState() = default;
    virtual bool IsFastProgressActive() const = 0;
    virtual bool IsInstantEntryActive() const = 0;
    virtual float CachedFastProgressMultiplier() const = 0;
    // The money the dragon's VIP client brings; 0 without a VIP bonus.
    virtual double GetVipReward() const = 0;
};

// Resort progress that the move to the next resort puts back to its start state.
class IResortProgressReset {
public:
    virtual ~IResortProgressReset() = default;
    // Lower orders reset first: the sections (0) before the demon spawner (1).
    virtual int ResetOrder() const = 0;
    virtual void ResetForNextResort() = 0;
};

}  // namespace Brimvale::Controllers::Gameplay
