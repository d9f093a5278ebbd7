#pragma once
// What every offer paid with an advert shares: its button, the request through the advert
// controller, and the report of the watched advert once the reward has been granted.

#include <functional>

#include "services/AdsQueries.h"
#include "services/AnalyticsTypes.h"

namespace Brimvale::UI {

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
