#pragma once
// The game's only door to rewarded adverts. An offer asks with its button and a reward
// callback; the controller waits up to 15 s for a ready advert, shows it and calls the reward
// back once the service has reported it. With the no-adverts upgrade the reward comes at once.
// Service reports only set flags; callbacks, events and button states happen in Update, a few
// frames later, after the game has come back from the full-screen advert.

#include <functional>
#include <string>

#include "core/ServiceSingleton.h"
#include "platform/routine/Routine.h"
#include "services/AdsControllerEvent.h"
#include "services/AdsQueries.h"

namespace platform {
class IAdvertService;
class HouseAdvertService;
}  // namespace platform

namespace Brimvale::Controllers::Project {

class AdsController : public ServiceSingleton<AdsController> {
public:
    // Build settings (content/build.json) that hold the account key and the advert unit.
    static constexpr const char* sdkKeySetting = "advertSdkKey";
    static constexpr const char* adUnitIdSetting = "advertUnitId";
    // Build settings of the house advert's default behaviour.
    static constexpr const char* houseOutcomeSetting = "houseAdvertOutcome";
    static constexpr const char* houseDelaySetting = "houseAdvertDelaySeconds";
    static constexpr float showTimeout = 15;

    using Callback = std::function<void()>;

    // One pending request at a time: a new one replaces the callbacks and button of the last.
    void ShowLoadedRewardAd(IAdsButton* adsButton, Callback onReward, Callback closedAction);
    // Developer panel: shows an advert with no callbacks.
    void DevShowLoadedRewardedAd();
    // Offers that go away call this so no request keeps their button.
    void ForgetButton(const IAdsButton* button);

    // The service in use: the house advert of this engine unless a test set another.
    platform::IAdvertService& Service();
    void SetService(platform::IAdvertService* service) { service_ = service; }
    // The house advert, when that is the service in use.
    platform::HouseAdvertService* HouseAdvert();

    const std::string& sdkKey() const { return sdkKey_; }
    const std::string& adUnitId() const { return adUnitId_; }
    int RewardedRetryAttempt() const { return rewardedRetryAttempt_; }
    bool IsShowing() const { return showRoutine_.IsRunning(); }
    // Seconds until a failed load is tried again: 2, 4, ... 64.
    static float RetryDelay(int attempt);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnInitialized();
    void LoadRewardedAd();
    platform::Routine ShowRoutine();
    bool IsNoAdsBought() const;
    void SetButtonInteractable(bool interactable);
    void DeliverClose();
    void DeliverCompletion();

    platform::IAdvertService* service_ = nullptr;
    std::string sdkKey_;
    std::string adUnitId_;
    bool started_ = false;

    Callback onRewardedCompleted_;
    Callback onRewardedSkipped_;
    IAdsButton* adsButton_ = nullptr;
    bool isRewardCompleted_ = false;
    bool isRewardSkipped_ = false;
    int waitFramesCompleted_ = 2;
    int waitFramesSkipped_ = 2;
    int rewardedRetryAttempt_ = 0;
    platform::RoutineHandle showRoutine_;
};

}  // namespace Brimvale::Controllers::Project
