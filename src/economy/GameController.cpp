/*
 * Keeps the player's money, diamonds and play time, and tells listeners about each change of a
 * balance. Additions and removals pass through Saturated, then trigger the matching event. Saved
 * values are restored once everything is loaded, and written back when the save controller asks
 * for them. It also works out offline earnings and runs the reset that comes before the next
 * resort.
 */
#include "economy/GameController.h"

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "economy/FlyingCurrency.h"
#include "economy/GameControllerEvent.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/Log.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(GameControllerSaveData, Money, TotalEarnedMoney, Diamonds,
                     IsClaimedRateUsReward, IsRateViewAvailable, PlayTime)

using Project::SaveController;
using Project::SaveControllerEvent;

namespace {
// One presenter shared by the whole program, not one per controller; while it is empty, no world
// text is shown.
GameController::WorldTextPresenter worldTextPresenter;

constexpr double kLargestAmount = std::numeric_limits<double>::max();

// A balance that overflowed would hold infinity, which no save can keep: it stops at the
// largest amount instead. An amount that is not a number changes nothing.
double Saturated(double balance, double result, const char* what) {
    // Takes the old balance as well as the result, to have something to fall back on when the
    // result is not a number.
    if (std::isfinite(result)) {
        return result;
    }
    if (std::isnan(result)) {
        platform::log::Error("A change of the {} that is not a number was refused", what);
        return balance;
    }
    // A balance already at the limit is not reported again, so repeated rewards do not flood the
    // log.
    if (balance != std::copysign(kLargestAmount, result)) {
        platform::log::Warning("The {} reached the largest amount it can hold and stays there",
                               what);
    }
    // Keeps the sign of the infinity: a removal that overflows downwards gives the largest
    // negative amount, which RemoveMoney and RemoveDiamonds then turn into 0.
    return std::copysign(kLargestAmount, result);
}
}  // namespace

void GameController::SetWorldTextPresenter(WorldTextPresenter presenter) {
    worldTextPresenter = std::move(presenter);
}

void GameControllerSaveData::CreateMemento(const GameController& owner) {
    Money = owner.money_;
    TotalEarnedMoney = owner.totalEarnedMoney_;
    Diamonds = owner.diamonds_;
    IsClaimedRateUsReward = owner.isClaimedRateUsReward_;
    IsRateViewAvailable = owner.isRateViewAvailable_;
    PlayTime = owner.playTime_;
}

void GameControllerSaveData::RestoreMemento(GameController& owner) const {
    // Amounts are restored with a lower bound of 0 and a finite upper bound, the limits the wallet
    // can hold.
    owner.money_ = RestoredInRange("Money", Money, 0.0, kLargestAmount);
    owner.totalEarnedMoney_ =
        RestoredInRange("TotalEarnedMoney", TotalEarnedMoney, 0.0, kLargestAmount);
    owner.diamonds_ = RestoredInRange("Diamonds", Diamonds, 0.0, kLargestAmount);
    owner.isClaimedRateUsReward_ = IsClaimedRateUsReward;
    owner.isRateViewAvailable_ = IsRateViewAvailable;
    owner.playTime_ =
        RestoredInRange("PlayTime", PlayTime, 0.0f, std::numeric_limits<float>::max());
}

double GameController::GetOfflineMoney(float offlineTime, bool managerPurchased,
                                       float multiplier) const {
    const float cap = managerPurchased ? MaxOfflineTimeWithManager : MaxOfflineTimeWithoutManager;
    // A negative time counts as 0, and so does an infinite one or NaN; anything longer than the
    // cap is cut to it.
    const float time = std::isfinite(offlineTime) ? std::clamp(offlineTime, 0.0f, cap) : 0.0f;
    const auto* campaign = ServiceLocator<IAdCampaignBonus>::Instance();
    // The campaign cannot cover more than the time away. For 3600 s within the cap and 600 s of
    // campaign left, campaignTime is 600 and restOfTime 3000; without a campaign service it is 0.
    const float campaignTime =
        std::clamp(campaign != nullptr ? campaign->CurrentBonusTimeLeft() : 0.0f, 0.0f, time);
    const float restOfTime = std::clamp(time - campaignTime, 0.0f, time);
    const auto* earnings = ServiceLocator<IResortEarnings>::Instance();
    // Without an earnings service the rate is 0, and so is the result.
    const double rate = earnings != nullptr ? earnings->GetResortMoneyEarningsPerSecond() : 0.0;
    const double bonus = GlobalSettingsController::Current().offlineBonusMultiplier;
    platform::log::Info("AdCampaignTime: {} | RestOfTime: {}", campaignTime, restOfTime);
    return rate * multiplier * campaignTime * bonus + rate * multiplier * restOfTime * bonus;
}

void GameController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &GameController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &GameController::OnPrepareSaveData);
}

void GameController::OnDisable() {
    // Mirrors OnEnable: each listener registered there needs its counterpart here, or events would
    // still be sent to a disabled controller.
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &GameController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &GameController::OnPrepareSaveData);
}

void GameController::Update() {
    playTime_ += engine().time().deltaTime;
}

void GameController::OnEverythingLoaded() {
    GameControllerSaveData record;
    if (SaveController* save = SaveController::Instance();
        save != nullptr && TryGetRecord(*save, record.key, record)) {
        // Overwrites what was gathered before loading finished, play time included. No balance
        // event is sent from here. Without a saved record the current values stay.
        record.RestoreMemento(*this);
    }
}

void GameController::OnPrepareSaveData() {
    // Must come before CreateMemento, which copies the balances as they stand at that moment.
    FlyingCurrency::CreditInFlight();
    if (SaveController* save = SaveController::Instance()) {
        GameControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

bool GameController::TryPayMoney(double amount) {
    // The balance is checked first because RemoveMoney does not refuse: it would take what there
    // is and stop at 0. A refused payment changes nothing and sends no event.
    if (!HasMoney(amount)) {
        return false;
    }
    RemoveMoney(amount);
    return true;
}

void GameController::RemoveMoney(double amount) {
    const double left = Saturated(money_, money_ - amount, "money");
    // Removing 50 from a balance of 30 leaves 0, not -20. The total earned is not reduced by
    // spending.
    money_ = left <= 0 ? 0 : left;
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, false);
}

void GameController::AddMoney(double amount, bool playPunchTween) {
    money_ = Saturated(money_, money_ + amount, "money");
    // Saturated separately, since the total can reach the limit while the balance, lowered by
    // spending, is far from it.
    totalEarnedMoney_ = Saturated(totalEarnedMoney_, totalEarnedMoney_ + amount, "money earned");
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, playPunchTween);
}

void GameController::AddMoneyWithCreateWorldCanvasText(const glm::vec3& position, double amount,
                                                       float fontNormalizedSize) {
    if (worldTextPresenter) {
        worldTextPresenter(position, Utils::Extensions::ToMoneyString(amount, fontNormalizedSize),
                           fontNormalizedSize);
    }
    // Paid whether or not a presenter is set; the text is only decoration.
    AddMoney(amount, false);
}

void GameController::ForceSetMoneyCount(double amount) {
    // Replaces the balance without counting the amount as earned. NaN leaves the old balance in
    // place.
    money_ = Saturated(money_, amount, "money");
    EventsController::TriggerEvent(GameControllerEvent::MoneyValueChanged, false);
}

bool GameController::TryPayDiamonds(double amount) {
    // Same order as for money: check, then remove, so a payment is made in full or not at all.
    if (!HasDiamonds(amount)) {
        return false;
    }
    RemoveDiamonds(amount);
    return true;
}

void GameController::RemoveDiamonds(double amount) {
    const double left = Saturated(diamonds_, diamonds_ - amount, "diamonds");
    diamonds_ = left <= 0 ? 0 : left;
    EventsController::TriggerEvent(GameControllerEvent::DiamondsValueChanged, false);
}

void GameController::AddDiamonds(double amount, bool playPunchTween) {
    diamonds_ = Saturated(diamonds_, diamonds_ + amount, "diamonds");
    EventsController::TriggerEvent(GameControllerEvent::DiamondsValueChanged, playPunchTween);
}

void GameController::ResetGame() {
    // Sections first, then the demon spawner, then the money.
    std::vector<IResortProgressReset*> progress =
        engine().FindObjectsByType<IResortProgressReset>();
    // Lower ResetOrder values go first; parts with equal values keep the order in which they were
    // found.
    std::stable_sort(progress.begin(), progress.end(),
                     [](const IResortProgressReset* a, const IResortProgressReset* b) {
                         return a->ResetOrder() < b->ResetOrder();
                     });
    for (IResortProgressReset* part : progress) {
        part->ResetForNextResort();
    }
    // Removing the whole balance gives 0 and also sends MoneyValueChanged. Diamonds and the total
    // earned are not touched here.
    RemoveMoney(money_);
    // Sent last, so listeners find the parts already reset and the money at 0.
    EventsController::TriggerEvent(GameControllerEvent::GameReseted);
}

}  // namespace Brimvale::Controllers::Gameplay
