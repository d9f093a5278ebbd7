#pragma once
// What every offer paid with an advert shares: its button, the request through the advert
// controller, and the report of the watched advert once the reward has been granted. Money
// and diamonds are paid through the HUD's flying currency when there is one, else straight
// into the wallet.

#include <functional>

#include "services/AdsQueries.h"
#include "services/AnalyticsTypes.h"

namespace Brimvale::UI {

// Answered by the HUD's flying-currency view: pays an amount as flying icons that add it when
// they land.
class IFlyingCurrency {
public:
    virtual ~IFlyingCurrency() = default;
    virtual void AddMoneyWithTween(double amount, int icons) = 0;
    virtual void AddDiamondsWithTween(double amount, int icons) = 0;
};

struct CurrencyPayout {
    static constexpr int icons = 10;
    static void Money(double amount);
    static void Diamonds(double amount);
};

class RewardedOffer {
public:
    explicit RewardedOffer(AnalyticsAdsEventType source) : source_(source) {}
    ~RewardedOffer();
    RewardedOffer(const RewardedOffer&) = delete;
    RewardedOffer& operator=(const RewardedOffer&) = delete;

    void SetSource(AnalyticsAdsEventType source) { source_ = source; }
    Controllers::Project::AdsButtonState& button() { return button_; }
    const Controllers::Project::AdsButtonState& button() const { return button_; }
    // Asks for an advert; `grant` runs once it is rewarded, then the watched advert is
    // reported. False (and nothing asked) without an advert controller.
    bool Request(std::function<void()> grant);
    // The advert button reads "Free" for players who own NoAds.
    static bool IsFree();

private:
    AnalyticsAdsEventType source_;
    Controllers::Project::AdsButtonState button_;
};

}  // namespace Brimvale::UI
