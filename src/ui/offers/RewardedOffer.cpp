/*
 * Runs an advert request for an offer, from the analytics event for the request to the grant and
 * the event for the watched advert.
 */
#include "ui/offers/RewardedOffer.h"

#include <utility>

#include "core/ServiceLocator.h"
#include "economy/GameController.h"
#include "meta/EpicUpgradesController.h"
#include "services/AdsController.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::UI {

using Controllers::Gameplay::GameController;
using Controllers::Project::AdsController;

RewardedOffer::~RewardedOffer() {
    if (AdsController* ads = AdsController::Instance()) {
        // Request hands the controller the address of button_, which must be dropped before the
        // button is gone.
        ads->ForgetButton(&button_);
    }
}

bool RewardedOffer::Request(std::function<void()> grant) {
    AdsController* ads = AdsController::Instance();
    if (ads == nullptr) {
        return false;
    }
    // Copied so that the callback neither needs this object alive nor picks up a later SetSource.
    const AnalyticsAdsEventType source = source_;
    AnalyticsUtil::SendAnalyticsAdRequestedEvent(source);
    ads->ShowLoadedRewardAd(
        &button_,
        [grant = std::move(grant), source] {
            grant();
            AnalyticsUtil::SendAllAnalyticsAdWatchedEvent(source);
        },
        nullptr);
    return true;
}

bool RewardedOffer::IsFree() {
    const auto* epic = Controllers::Gameplay::EpicUpgradesController::Instance();
    return epic != nullptr && epic->IsNoAdsBought();
}

}  // namespace Brimvale::UI
