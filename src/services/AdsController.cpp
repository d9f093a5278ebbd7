/*
 * Drives one rewarded advert request from the offer's button to its outcome. Start hooks up the
 * service, whose initialized report installs the advert callbacks and loads the first advert. A
 * request stores its callbacks and button, then ShowRoutine polls until an advert is ready and
 * shows it. The service's hidden and reward reports only raise flags; Update counts frames down on
 * them and hands over to DeliverClose or DeliverCompletion, which free the button, load the next
 * advert, call back and raise the event.
 */
#include "services/AdsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

#include "core/EventsController.h"
#include "core/ServiceLocator.h"
#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/services/HouseAdvertService.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers::Project {
namespace {

// The forms the mediation service expects; a build with other values is told so at start.
bool IsSdkKeyForm(const std::string& key) {
    static const std::regex form("[A-Za-z0-9-]{86}");
    return std::regex_match(key, form);
}

// Upper-case hex digits fail this form, and so does an id with anything before or after it, since
// regex_match has to fit the whole string.
bool IsAdUnitIdForm(const std::string& id) {
    static const std::regex form("[0-9a-f]{16}");
    return std::regex_match(id, form);
}

platform::HouseAdvertBehaviour DefaultBehaviour(const platform::BuildSettings* build) {
    platform::HouseAdvertBehaviour behaviour;
    if (build == nullptr) {
        return behaviour;
    }
    if (const std::string& name = build->Get(AdsController::houseOutcomeSetting); !name.empty()) {
        if (auto outcome = platform::HouseAdvertOutcomeFromName(name)) {
            behaviour.outcome = *outcome;
        } else {
            platform::log::Warning("Ads: unknown house advert outcome \"{}\"; adverts reward",
                                   name);
        }
    }
    // The whole text must be a number of zero or more: "1.5" gives 1.5, while "2s" stops at the s
    // and "-1" is negative, so both are warned about and the default delay stays.
    const std::string& delay = build->Get(AdsController::houseDelaySetting);
    float seconds = 0;
    if (!delay.empty()) {
        const auto [end, failure] =
            std::from_chars(delay.data(), delay.data() + delay.size(), seconds);
        if (failure == std::errc() && end == delay.data() + delay.size() && seconds >= 0) {
            behaviour.delaySeconds = seconds;
        } else {
            platform::log::Warning("Ads: house advert delay \"{}\" is no number of seconds", delay);
        }
    }
    return behaviour;
}

}  // namespace

// Doubles per failed attempt up to a cap: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempt 6
// and later give 64 s.
float AdsController::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

// Chosen on first use, so a service set before Start is the one that gets initialized and the
// house advert is never looked up.
platform::IAdvertService& AdsController::Service() {
    if (service_ == nullptr) {
        service_ = &engine().Facility<platform::HouseAdvertService>();
    }
    return *service_;
}

platform::HouseAdvertService* AdsController::HouseAdvert() {
    return dynamic_cast<platform::HouseAdvertService*>(&Service());
}

void AdsController::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    const platform::BuildSettings* build = engine().services().build;
    if (build != nullptr) {
        sdkKey_ = build->Get(sdkKeySetting);
        adUnitId_ = build->Get(adUnitIdSetting);
    }
    // A bad key or id is only logged; the start goes on with the values as they are.
    if (!IsSdkKeyForm(sdkKey_) || !IsAdUnitIdForm(adUnitId_)) {
        platform::log::Warning(
            "Ads: the build's advert key or unit id is missing or malformed (settings \"{}\", "
            "\"{}\")",
            sdkKeySetting, adUnitIdSetting);
    }
    if (platform::HouseAdvertService* house = HouseAdvert()) {
        house->SetBehaviour(DefaultBehaviour(build));
    }
    // The callback is set before Initialize, so a service that reports from within that call is
    // still heard.
    platform::IAdvertService& service = Service();
    service.SetInitializedCallback([this] { OnInitialized(); });
    service.SetHasUserConsent(true);
    service.SetSdkKey(sdkKey_);
    service.Initialize();
}

void AdsController::OnInitialized() {
    platform::RewardedAdCallbacks callbacks;
    callbacks.loaded = [this] { rewardedRetryAttempt_ = 0; };
    callbacks.loadFailed = [this] {
        // Counted before the delay is worked out, so the first retry comes after 2 s; a successful
        // load sets the count back to zero.
        ++rewardedRetryAttempt_;
        const float delay = RetryDelay(rewardedRetryAttempt_);
        platform::log::Info("Ads: rewarded advert failed to load; retry {} in {} s",
                            rewardedRetryAttempt_, delay);
        Invoke(&AdsController::LoadRewardedAd, delay);
    };
    callbacks.displayFailed = [this] {
        platform::log::Warning("Ads: rewarded advert failed to display");
        LoadRewardedAd();
    };
    callbacks.hidden = [this] {
        isRewardSkipped_ = true;
        LoadRewardedAd();
    };
    callbacks.rewardReceived = [this](const std::string&, double) { isRewardCompleted_ = true; };
    Service().SetRewardedCallbacks(std::move(callbacks));
    LoadRewardedAd();
}

void AdsController::LoadRewardedAd() {
    Service().LoadRewardedAd(adUnitId_);
}

void AdsController::OnDisable() {
    // Tests the pointer rather than calling Service(), which would fetch the house advert just to
    // clear it. The callbacks hold this, so they must not outlive the controller's active time.
    if (service_ != nullptr) {
        service_->ClearRewardedCallbacks();
    }
}

bool AdsController::IsNoAdsBought() const {
    const auto* entitlement = ServiceLocator<IAdsEntitlement>::Instance();
    return entitlement != nullptr && entitlement->IsNoAdsBought();
}

void AdsController::ShowLoadedRewardAd(IAdsButton* adsButton, Callback onReward,
                                       Callback closedAction) {
    onRewardedCompleted_ = std::move(onReward);
    onRewardedSkipped_ = std::move(closedAction);
    adsButton_ = adsButton;
    // No advert is shown, but the reward still takes the flag and Update, so the caller gets its
    // callback some frames later and never from inside this call.
    if (IsNoAdsBought()) {
        isRewardCompleted_ = true;
        return;
    }
    // An earlier wait is stopped first; otherwise two routines could each find the advert ready
    // and show it.
    showRoutine_.Stop();
    showRoutine_ = StartRoutine(ShowRoutine());
}

void AdsController::DevShowLoadedRewardedAd() {
    onRewardedCompleted_ = nullptr;
    onRewardedSkipped_ = nullptr;
    showRoutine_.Stop();
    showRoutine_ = StartRoutine(ShowRoutine());
}

// The comparison keeps a late call from an old offer from dropping the button of a newer request.
void AdsController::ForgetButton(const IAdsButton* button) {
    if (adsButton_ == button) {
        adsButton_ = nullptr;
    }
}

platform::Routine AdsController::ShowRoutine() {
    EventsController::TriggerEvent(AdsControllerEvent::RewardedAdStarting);
    float elapsed = 0;
    SetButtonInteractable(false);
    while (!Service().IsRewardedAdReady(adUnitId_) && elapsed < showTimeout) {
        co_await platform::NextFrame();
        elapsed += engine().time().deltaTime;
    }
    // Asked again because the loop ends on readiness or on timeout; an advert that becomes ready
    // in the last frame is still shown.
    if (Service().IsRewardedAdReady(adUnitId_)) {
        EventsController::TriggerEvent(AdsControllerEvent::RewardedAdShowing);
        Service().ShowRewardedAd(adUnitId_);
    } else {
        platform::log::Info("Ads: no rewarded advert became ready within {} s", showTimeout);
        // No flag will be raised for an advert that was not shown, so Update would not free the
        // button; it is done here.
        SetButtonInteractable(true);
        EventsController::TriggerEvent(AdsControllerEvent::RewardedAdNotAvailable);
    }
}

void AdsController::SetButtonInteractable(bool interactable) {
    if (adsButton_ != nullptr) {
        adsButton_->SetInteractable(interactable);
    }
}

void AdsController::Update() {
    // A pending reward cancels a pending close: only one of the two reaches the caller.
    if (isRewardCompleted_) {
        isRewardSkipped_ = false;
    } else if (isRewardSkipped_) {
        DeliverClose();
    } else {
        // Refilled while no close is pending, so each close waits its full count: two frames count
        // 2 down to 0 and the third delivers.
        waitFramesSkipped_ = 2;
    }
    if (isRewardCompleted_) {
        DeliverCompletion();
    } else {
        waitFramesCompleted_ = 2;
    }
}

void AdsController::DeliverClose() {
    if (waitFramesSkipped_ > 0) {
        --waitFramesSkipped_;
        return;
    }
    waitFramesSkipped_ = 2;
    isRewardSkipped_ = false;
    // Freed before the callback runs, because a request placed there can put another button in
    // adsButton_.
    SetButtonInteractable(true);
    LoadRewardedAd();
    // The callback may place the next request: take it out before calling it.
    if (Callback skipped = std::exchange(onRewardedSkipped_, nullptr)) {
        onRewardedCompleted_ = nullptr;
        skipped();
    }
    EventsController::TriggerEvent(AdsControllerEvent::RewardedAdSkipped);
}

void AdsController::DeliverCompletion() {
    if (waitFramesCompleted_ > 0) {
        --waitFramesCompleted_;
        return;
    }
    waitFramesCompleted_ = 2;
    isRewardCompleted_ = false;
    SetButtonInteractable(true);
    LoadRewardedAd();
    if (Callback reward = std::exchange(onRewardedCompleted_, nullptr)) {
        // Dropped before the call, so this request cannot also report a close; clearing it
        // afterwards would wipe the callback of a request placed inside reward().
        onRewardedSkipped_ = nullptr;
        reward();
    }
    EventsController::TriggerEvent(AdsControllerEvent::RewardedAdCompleted);
}

}  // namespace Brimvale::Controllers::Project
