/*
 * Runs two countdown clocks, one for doubled profit and one for the reward cooldown, beside an
 * advert count and a claimed flag. An advert raises the count and the profit clock, a claim starts
 * the cooldown, and Update runs both clocks down and opens a new cycle once the cooldown is over.
 * The first EverythingLoaded restores the saved state and then takes off the time since the last
 * session; later pauses come off as the time controller reports them. Nothing is saved before that
 * first load.
 */
#include "meta/AdCampaignController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "core/TimeController.h"
#include "core/TimeControllerEvent.h"
#include "data/BonusFloatVariableData.h"
#include "data/EpicUpgradeData.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "economy/GameController.h"
#include "meta/EpicUpgradesController.h"
#include "platform/log/Log.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers {

BRIMVALE_SAVE_RECORD(AdCampaignControllerSaveData, ShowedAdCount, CurrentBonusTimeLeft, IsClaimed,
                     TimeToNextReward)

using Gameplay::GameController;
using Project::SaveController;
using Project::SaveControllerEvent;
using Project::TimeController;
using Project::TimeControllerEvent;

namespace {

// A NaN passes through std::clamp unchanged because its comparisons are false, so finiteness is
// tested first. An infinity becomes low as well, not high, so a damaged clock restores as run out.
float ClampFinite(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

}  // namespace

// A clock that is below 0 at this moment is stored as it is; RestoreMemento brings it back to 0.
void AdCampaignControllerSaveData::CreateMemento(const AdCampaignController& owner) {
    ShowedAdCount = owner.showedAdCount_;
    CurrentBonusTimeLeft = owner.currentBonusTimeLeft_;
    IsClaimed = owner.isClaimed_;
    TimeToNextReward = owner.timeToNextReward_;
}

// The limit for the bonus comes from the upgrade's last level, not the owned one, so it does not
// depend on whether the owned level has been restored yet. With the base cap, a saved 30000 s
// comes back as 21600 s.
void AdCampaignControllerSaveData::RestoreMemento(AdCampaignController& owner) const {
    const int32_t count = std::max(0, ShowedAdCount);
    const float bonus =
        ClampFinite(CurrentBonusTimeLeft, 0, AdCampaignController::HighestMaxBonusTime());
    const float cooldown = ClampFinite(TimeToNextReward, 0, AdCampaignController::rewardCooldown);
    // A NaN compares unequal to its replacement, so it is reported too.
    if (count != ShowedAdCount || bonus != CurrentBonusTimeLeft || cooldown != TimeToNextReward) {
        platform::log::Warning(
            "The saved ad campaign ({} adverts, {} s left, {} s cooldown) lies outside its ranges "
            "and is restored as ({}, {}, {})",
            ShowedAdCount, CurrentBonusTimeLeft, TimeToNextReward, count, bonus, cooldown);
    }
    owner.showedAdCount_ = count;
    owner.currentBonusTimeLeft_ = bonus;
    owner.isClaimed_ = IsClaimed;
    owner.timeToNextReward_ = cooldown;
}

// The test is strict, so a clock that time away has pushed below 0 already gives 1 before Update
// settles it.
float AdCampaignController::GetCampaignProfitBonusMultiplier() const {
    return currentBonusTimeLeft_ > 0 ? 2.0f : 1.0f;
}

// Works from the owned level, so MaxBonusTime follows the upgrade. A bonus of 30.9 is cut to 30
// and gives 1800 s.
float AdCampaignController::GetEpicUpgradeExtraMaxTime() {
    const auto* epic = ServiceLocator<Gameplay::IEpicUpgradeBonuses>::Instance();
    const float bonus =
        epic != nullptr ? epic->GetCurrentBonusValueByType(Data::EpicUpgradeType::PremiumAdCampaign)
                        : 0.0f;
    // Whole minutes; an upgrade without a bonus record adds nothing.
    return 60.0f * std::max(0.0f, std::trunc(bonus));
}

float AdCampaignController::HighestMaxBonusTime() {
    const Gameplay::EpicUpgradesController* epic = Gameplay::EpicUpgradesController::Instance();
    const Gameplay::EpicUpgrade* premium =
        epic != nullptr ? epic->GetEpicUpgradeByType(Data::EpicUpgradeType::PremiumAdCampaign)
                        : nullptr;
    // GetEpicUpgradeByType also finds nothing while the upgrade list is still empty, and the base
    // six hours apply then.
    if (premium == nullptr || premium->Data().bonusValue == nullptr) {
        return baseMaxTime;
    }
    // A negative maxLevel means no limit, so the cap must not cut any finite saved time.
    if (premium->Data().maxLevel < 0) {
        return std::numeric_limits<float>::max();
    }
    // Uses maxLevel where the current bonus uses the owned level: a value of 30 with 4 levels
    // makes 120 minutes, so the cap is 21600 + 7200 = 28800 s.
    const float bonus =
        premium->Data().bonusValue->value * static_cast<float>(premium->Data().maxLevel);
    return baseMaxTime + 60.0f * std::max(0.0f, std::trunc(bonus));
}

float AdCampaignController::MaxBonusTime() const {
    return baseMaxTime + GetEpicUpgradeExtraMaxTime();
}

// The count rises even when the clock is already full. With the base cap, an advert at 20000 s
// gives 21600 s, not 23600 s.
void AdCampaignController::AddShowedAdCount() {
    currentBonusTimeLeft_ =
        std::clamp(currentBonusTimeLeft_ + secondsPerAdvert, 0.0f, MaxBonusTime());
    // The count stops at the highest int32_t, since overflowing a signed integer is undefined.
    if (showedAdCount_ < std::numeric_limits<int32_t>::max()) {
        ++showedAdCount_;
    }
    EventsController::TriggerEvent(AdCampaignControllerEvent::ShowedAdCountChanged);
}

// Setting isClaimed_ makes IsReadyToClaim false, so a second call in the same cycle pays nothing.
// The count keeps its value until Update resets it after the cooldown.
bool AdCampaignController::ClaimReward() {
    if (!IsReadyToClaim()) {
        return false;
    }
    timeToNextReward_ = rewardCooldown;
    const double reward = GlobalSettingsController::Current().adCampaignDiamondsReward;
    if (GameController* wallet = GameController::Instance()) {
        wallet->AddDiamonds(reward, false);
    }
    isClaimed_ = true;
    return true;
}

void AdCampaignController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &AdCampaignController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &AdCampaignController::OnPrepareSaveData);
    EventsController::RegisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                       &AdCampaignController::OnTimeSinceLastPauseChanged);
}

void AdCampaignController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &AdCampaignController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &AdCampaignController::OnPrepareSaveData);
    EventsController::UnregisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                         &AdCampaignController::OnTimeSinceLastPauseChanged);
}

// A clock may end a frame just below 0, for example 0.01 s less a frame of 0.016 s; the next frame
// sets it to 0.
void AdCampaignController::Update() {
    const float delta = engine().time().deltaTime;
    if (currentBonusTimeLeft_ > 0) {
        currentBonusTimeLeft_ -= delta;
    } else {
        currentBonusTimeLeft_ = 0;
    }
    if (timeToNextReward_ > 0) {
        // The claimed flag is looked at only once the cooldown has run out. Adverts counted during
        // the cooldown are dropped with the old count, and the event goes out after both fields
        // have changed.
        timeToNextReward_ -= delta;
    } else if (isClaimed_) {
        isClaimed_ = false;
        showedAdCount_ = 0;
        EventsController::TriggerEvent(AdCampaignControllerEvent::ShowedAdCountChanged);
    } else {
        timeToNextReward_ = 0;
    }
}

void AdCampaignController::OnEverythingLoaded() {
    // A later load must not put the old record over the running clocks or subtract the time since
    // the last session twice.
    if (restored_) {
        return;
    }
    restored_ = true;
    AdCampaignControllerSaveData record;
    if (SaveController* save = SaveController::Instance();
        save != nullptr && TryGetRecord(*save, record.key, record)) {
        record.RestoreMemento(*this);
    }
    // This has to follow the restore, which overwrites both clocks. A saved 10000 s after 4000 s
    // away leaves 6000 s.
    if (const TimeController* time = TimeController::Instance()) {
        SubtractTimeAway(time->TimeSinceLastSession());
    }
}

void AdCampaignController::OnTimeSinceLastPauseChanged() {
    if (const TimeController* time = TimeController::Instance()) {
        SubtractTimeAway(time->TimeSinceLastPause());
    }
}

void AdCampaignController::SubtractTimeAway(float seconds) {
    // Both may go below 0; the next frame settles them.
    currentBonusTimeLeft_ -= seconds;
    // With 1000 s left and 5000 s away the cooldown stands at -4000; if the reward was claimed,
    // the next Update starts the new cycle.
    timeToNextReward_ -= seconds;
}

void AdCampaignController::OnPrepareSaveData() {
    // Nothing is stored over the saved record before it has been read.
    if (!restored_) {
        return;
    }
    if (SaveController* save = SaveController::Instance()) {
        AdCampaignControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

}  // namespace Brimvale::Controllers
