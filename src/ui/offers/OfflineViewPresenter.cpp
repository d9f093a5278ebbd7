/*
 * Decides when money earned while the player was away is offered, works out the three payouts and
 * pays the chosen one. A finished load or a changed pause time stores the absence in offlineTime_
 * and calls TryShow, which fixes the amounts and sets shown_. Close, the advert and the diamonds
 * each end in Hide followed by a payment, and since each first requires shown_, one offer is paid
 * at most once. Hide also resets offlineTime_, which lets the next absence be taken up.
 */
#include "ui/offers/OfflineViewPresenter.h"

#include <fmt/format.h>

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/LevelControllerEvent.h"
#include "core/SceneEvent.h"
#include "core/TimeController.h"
#include "core/TimeControllerEvent.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "economy/FlyingCurrency.h"
#include "economy/GameController.h"
#include "meta/EpicUpgradesController.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/Ref.h"
#include "tutorial/TutorialController.h"

namespace Brimvale::UI {

using Controllers::TutorialController;
using Controllers::Gameplay::EpicUpgradesController;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelControllerEvent;
using Controllers::Project::TimeController;
using Controllers::Project::TimeControllerEvent;
using Utils::Extensions;

namespace {

const Data::GlobalSettingsData& Settings() {
    return Controllers::GlobalSettingsController::Current();
}

// The terms of the view's texts.
const platform::TermKey kAbsenceTerm{"OfflineViewOfflineTimeText"};
const platform::TermKey kAbsencePurchasedTerm{"OfflineViewOfflineTimeTextPurchased"};
const platform::TermKey kGetTerm{"OfflineViewGetText"};

// Gives the shortest text that reads back as the same float: 1.5f becomes "1.5".
std::string Number(float value) {
    return fmt::format("{}", value);
}

}  // namespace

OfflineViewPresenter::OfflineViewPresenter() : advert_(AnalyticsAdsEventType::OfflineView) {}

void OfflineViewPresenter::OnEnable() {
    // Repeated enabling must not register the handlers twice; they stay registered until
    // OnDestroy.
    if (listening_) {
        return;
    }
    listening_ = true;
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &OfflineViewPresenter::OnPostEverythingLoaded);
    EventsController::RegisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                       &OfflineViewPresenter::OnTimeSinceLastPauseChanged);
    EventsController::RegisterListener(LevelControllerEvent::PreLoadLevelScene, this,
                                       &OfflineViewPresenter::OnPreLoadLevelScene);
}

void OfflineViewPresenter::OnDestroy() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &OfflineViewPresenter::OnPostEverythingLoaded);
    EventsController::UnregisterListener(TimeControllerEvent::TimeSinceLastPauseChanged, this,
                                         &OfflineViewPresenter::OnTimeSinceLastPauseChanged);
    EventsController::UnregisterListener(LevelControllerEvent::PreLoadLevelScene, this,
                                         &OfflineViewPresenter::OnPreLoadLevelScene);
}

void OfflineViewPresenter::OnPreLoadLevelScene() {
    // Consumed by the next OnPostEverythingLoaded, so one level change suppresses one check.
    isLockedWhenLoadNextLevel_ = true;
}

void OfflineViewPresenter::OnPostEverythingLoaded() {
    // A resort change, not a return.
    if (isLockedWhenLoadNextLevel_) {
        isLockedWhenLoadNextLevel_ = false;
        return;
    }
    const TimeController* time = TimeController::Instance();
    offlineTime_ = time != nullptr ? time->TimeSinceLastSession() : 0.0f;
    // The limit is inclusive: with a minimum of 60, an absence of 60 qualifies and 59 does not.
    showOfflineView_ = offlineTime_ >= Settings().offlineViewMinimumTime;
    TryShow();
}

void OfflineViewPresenter::OnTimeSinceLastPauseChanged() {
    const TimeController* time = TimeController::Instance();
    const float away = time != nullptr ? time->TimeSinceLastPause() : 0.0f;
    // A longer absence is already being offered.
    if (offlineTime_ > away) {
        return;
    }
    // The new time replaces the stored one and is not added to it: 300 stored and 400 away gives
    // 400, while 300 stored and 20 away has already returned above. After Hide the stored time is
    // 0, so a new absence gets through.
    offlineTime_ = away;
    showOfflineView_ = offlineTime_ >= Settings().offlineViewMinimumTime;
    TryShow();
}

void OfflineViewPresenter::TryShow() {
    const TutorialController* tutorial = TutorialController::Instance();
    // returnFromAd_ keeps the amounts on offer unchanged while an advert is awaited. Without a
    // tutorial controller the step counts as not completed.
    if (returnFromAd_ || tutorial == nullptr ||
        !tutorial->IsStepCompleted(Controllers::TutorialStepType::RepairMysticLights)) {
        return;
    }
    const EpicUpgradesController* epic = EpicUpgradesController::Instance();
    const auto* manager = epic != nullptr
                              ? epic->GetEpicUpgradeByType(Data::EpicUpgradeType::OfflineManager)
                              : nullptr;
    // Updated before the showOfflineView_ check, so Cap() and the manager groups follow the
    // upgrade even when the absence is too short to offer.
    offlineManagerPurchased_ = manager != nullptr && manager->Level() > 0;
    if (!showOfflineView_) {
        return;
    }
    const GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        return;
    }
    const Data::GlobalSettingsData& settings = Settings();
    // The three amounts differ only in the multiplier, and are stored here so that the figures
    // drawn are the ones paid later.
    savedMoney_ = wallet->GetOfflineMoney(offlineTime_, offlineManagerPurchased_, 1);
    savedMoneyAd_ = wallet->GetOfflineMoney(offlineTime_, offlineManagerPurchased_,
                                            settings.offlineAdBonusMultiplier);
    savedMoneyDiamonds_ = wallet->GetOfflineMoney(offlineTime_, offlineManagerPurchased_,
                                                  settings.offlineDiamondsBonusMultiplier);
    shown_ = true;
}

// Clearing returnFromAd_ lets TryShow work again, and a zero offlineTime_ lets a later absence
// pass the comparison in OnTimeSinceLastPauseChanged.
void OfflineViewPresenter::Hide() {
    shown_ = false;
    returnFromAd_ = false;
    offlineTime_ = 0;
}

float OfflineViewPresenter::Cap() const {
    return offlineManagerPurchased_ ? GameController::MaxOfflineTimeWithManager
                                    : GameController::MaxOfflineTimeWithoutManager;
}

float OfflineViewPresenter::PaidTime() const {
    // With a cap of 100, an absence of 250 becomes 100 and one of 40 stays 40. AbsenceText() shows
    // the uncapped offlineTime_ instead.
    return std::clamp(offlineTime_, 0.0f, Cap());
}

std::string OfflineViewPresenter::MoneyText() const {
    return Extensions::ToMoneyString(savedMoney_, 1, false);
}

TermText OfflineViewPresenter::AbsenceText() const {
    return TextOf(offlineManagerPurchased_ ? kAbsencePurchasedTerm : kAbsenceTerm,
                  TwoDigitTimeParts(offlineTime_, true));
}

TermText OfflineViewPresenter::AdvertOptionText() const {
    // kGetTerm is shared with the diamond option, which puts its price in the second argument;
    // here that argument is passed empty.
    return TextOf(kGetTerm, {Number(Settings().offlineAdBonusMultiplier), ""},
                  RewardedOffer::IsFree() ? "" : "<sprite=4>");
}

TermText OfflineViewPresenter::DiamondOptionText() const {
    const Data::GlobalSettingsData& settings = Settings();
    return TextOf(kGetTerm,
                  {Number(settings.offlineDiamondsBonusMultiplier),
                   "<br>" + Extensions::ToDiamondString(settings.offlineDiamondsCost, 1)});
}

void OfflineViewPresenter::Close() {
    if (!shown_) {
        return;
    }
    const double amount = savedMoney_;
    // Hide comes before the payment, so a call that reaches Close again during AddMoney finds no
    // offer.
    Hide();
    if (GameController* wallet = GameController::Instance()) {
        wallet->AddMoney(amount, false);
    }
}

bool OfflineViewPresenter::CollectWithAdvert() {
    if (!shown_) {
        return false;
    }
    returnFromAd_ = true;
    // The reward may come after this object is gone, so the callback tests the reference instead
    // of using this.
    platform::Ref<OfflineViewPresenter> self(this);
    return advert_.Request([self] {
        // Only the offer still on screen is paid: never twice.
        if (self && self->shown_) {
            const double amount = self->savedMoneyAd_;
            self->Hide();
            Controllers::Gameplay::FlyingCurrency::AddMoney(amount);
        }
    });
}

bool OfflineViewPresenter::CanPayDiamonds() const {
    const GameController* wallet = GameController::Instance();
    return wallet != nullptr && wallet->HasDiamonds(Settings().offlineDiamondsCost);
}

bool OfflineViewPresenter::CollectWithDiamonds() {
    GameController* wallet = GameController::Instance();
    // The payment is the last condition, so it is not attempted unless an offer is shown; when it
    // fails the offer stays open.
    if (!shown_ || wallet == nullptr || !wallet->TryPayDiamonds(Settings().offlineDiamondsCost)) {
        return false;
    }
    const double amount = savedMoneyDiamonds_;
    Hide();
    Controllers::Gameplay::FlyingCurrency::AddMoney(amount);
    return true;
}

}  // namespace Brimvale::UI
