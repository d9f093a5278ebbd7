#pragma once
// The ad campaign: every watched advert adds an hour of doubled profit up to a cap, and six
// adverts earn a diamond reward once, followed by a day's cooldown before the count starts
// again. Both clocks keep running while the app is closed or in the background.

#include <cstdint>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "economy/ProgressionQueries.h"
#include "meta/AdCampaignControllerEvent.h"

namespace Brimvale::Controllers {

class AdCampaignController : public ServiceSingleton<AdCampaignController>,
                             public Gameplay::IAdCampaignBonus {
public:
    static constexpr float secondsPerAdvert = 3600;
    static constexpr float baseMaxTime = 21600;
    static constexpr int32_t advertsForReward = 6;
    static constexpr float rewardCooldown = 86400;

    int32_t ShowedAdCount() const { return showedAdCount_; }
    float CurrentBonusTimeLeft() const override { return currentBonusTimeLeft_; }
    bool IsClaimed() const { return isClaimed_; }
    float TimeToNextReward() const { return timeToNextReward_; }
    bool IsReadyToClaim() const { return !isClaimed_ && showedAdCount_ >= advertsForReward; }
    float GetCampaignProfitBonusMultiplier() const override;
    // The campaign's cap: six hours plus the PremiumAdCampaign bonus in whole minutes.
    float MaxBonusTime() const;
    static float GetEpicUpgradeExtraMaxTime();
    // The cap at the PremiumAdCampaign upgrade's last level: what a saved campaign may hold.
    static float HighestMaxBonusTime();

    void AddShowedAdCount();
    // Pays the diamond reward of a full cycle and starts the cooldown; false when not ready.
    bool ClaimReward();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend struct AdCampaignControllerSaveData;

    void OnEverythingLoaded();
    void OnPrepareSaveData();
    void OnTimeSinceLastPauseChanged();
    void SubtractTimeAway(float seconds);

    int32_t showedAdCount_ = 0;
    float currentBonusTimeLeft_ = 0;
    bool isClaimed_ = false;
    float timeToNextReward_ = 0;
    // The record and the time away are taken once a run: a resort change loads a level again.
    bool restored_ = false;
};

struct AdCampaignControllerSaveData {
    int32_t ShowedAdCount = 0;
    float CurrentBonusTimeLeft = 0;
    bool IsClaimed = false;
    float TimeToNextReward = 0;

    static constexpr const char* key = "adCampaignController";
    void CreateMemento(const AdCampaignController& owner);
    // Values outside their ranges are clamped, with a warning.
    void RestoreMemento(AdCampaignController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(AdCampaignControllerSaveData)

}  // namespace Brimvale::Controllers
