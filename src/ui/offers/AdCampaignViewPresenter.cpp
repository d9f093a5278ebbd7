/*
 * Holds what the campaign panel shows and carries out its two actions. Values that change with the
 * advert count are cached by Refresh, which runs on showing, on the count event and after a claim.
 * The two time texts are computed on every call because they run down between those moments. A
 * missing campaign controller reads as no adverts, no reward and zero time.
 */
#include "ui/offers/AdCampaignViewPresenter.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/EventsController.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "meta/AdCampaignController.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/Ref.h"

namespace Brimvale::UI {

using Controllers::AdCampaignController;
using Controllers::AdCampaignControllerEvent;

namespace {

// Indexed by advert count, 0 to 6. The steps are uneven: the first advert adds 0.225 and the
// second 0.155, so the fill cannot be replaced by count / 6.
constexpr std::array<float, 7> kFill{0.0f, 0.225f, 0.38f, 0.54f, 0.7f, 0.857f, 1.0f};

const platform::TermKey kGemsTerm{"AdViewGems"};
const platform::TermKey kCurrentBonusTerm{"AdViewCurrentBonusText"};
const platform::TermKey kComeBackTerm{"AdViewComeBackText"};

}  // namespace

AdCampaignViewPresenter::AdCampaignViewPresenter()
    : advert_(AnalyticsAdsEventType::AdCampaignView) {}

float AdCampaignViewPresenter::ProgressFill(int count) {
    // Clamping comes before the cast, as a negative count would otherwise become a huge index. A
    // count of 8 gives 1.0 and -1 gives 0.
    return kFill[static_cast<size_t>(std::clamp(count, 0, 6))];
}

void AdCampaignViewPresenter::OnEnable() {
    EventsController::RegisterListener(AdCampaignControllerEvent::ShowedAdCountChanged, this,
                                       &AdCampaignViewPresenter::Refresh);
}

void AdCampaignViewPresenter::OnDisable() {
    // Must name the same event, object and method as the registration in OnEnable.
    EventsController::UnregisterListener(AdCampaignControllerEvent::ShowedAdCountChanged, this,
                                         &AdCampaignViewPresenter::Refresh);
}

void AdCampaignViewPresenter::Show() {
    // The cached values are brought up to date before the flag is set, so the panel does not open
    // on old ones.
    Refresh();
    shown_ = true;
}

void AdCampaignViewPresenter::Refresh() {
    const int32_t reward =
        Controllers::GlobalSettingsController::Current().adCampaignDiamondsReward;
    rewardText_ = TextOf(kGemsTerm, {std::to_string(reward)});
    advertFree_ = RewardedOffer::IsFree();
    const AdCampaignController* campaign = AdCampaignController::Instance();
    fill_ = ProgressFill(campaign != nullptr ? campaign->ShowedAdCount() : 0);
    rewardButtonShown_ = campaign != nullptr && campaign->IsReadyToClaim();
    comeBackShown_ = campaign != nullptr && campaign->IsClaimed();
}

TermText AdCampaignViewPresenter::CurrentBonusText() const {
    const AdCampaignController* campaign = AdCampaignController::Instance();
    // Without days, the hours carry everything: 5400 seconds left gives "01", "30", "00".
    return TextOf(
        kCurrentBonusTerm,
        TwoDigitTimeParts(campaign != nullptr ? campaign->CurrentBonusTimeLeft() : 0, false));
}

TermText AdCampaignViewPresenter::ComeBackText() const {
    const AdCampaignController* campaign = AdCampaignController::Instance();
    return TextOf(kComeBackTerm,
                  TwoDigitTimeParts(campaign != nullptr ? campaign->TimeToNextReward() : 0, false));
}

bool AdCampaignViewPresenter::WatchAdvert() {
    // The callback looks the controller up when it runs instead of capturing a pointer, so one
    // that has gone by then is skipped.
    return advert_.Request([] {
        if (AdCampaignController* campaign = AdCampaignController::Instance()) {
            campaign->AddShowedAdCount();
        }
    });
}

bool AdCampaignViewPresenter::Claim() {
    AdCampaignController* campaign = AdCampaignController::Instance();
    // ClaimReward is the claim itself, not just a test. When it refuses, the panel stays open and
    // nothing is refreshed.
    if (campaign == nullptr || !campaign->ClaimReward()) {
        return false;
    }
    // The reward closes the panel.
    Refresh();
    Hide();
    return true;
}

}  // namespace Brimvale::UI
