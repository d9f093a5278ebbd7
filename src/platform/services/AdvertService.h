#pragma once
// What the game relies on of an advert mediation service for rewarded adverts. Every callback
// arrives on the main thread.

#include <functional>
#include <string>

namespace platform {

struct RewardedAdCallbacks {
    std::function<void()> loaded;
    std::function<void()> loadFailed;
    std::function<void()> displayFailed;
    std::function<void()> displayed;
    std::function<void()> clicked;
    std::function<void()> hidden;  // closed, watched or not
    std::function<void(const std::string& label, double amount)> rewardReceived;
};

class IAdvertService {
public:
    virtual ~IAdvertService() = default;

    virtual void SetInitializedCallback(std::function<void()> callback) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;

    virtual void SetRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
    virtual void ClearRewardedCallbacks() = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;
};

}  // namespace platform
