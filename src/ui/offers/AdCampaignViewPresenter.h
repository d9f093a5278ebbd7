#pragma once
// The behaviour of the ad campaign's panel (AdCampaignView): an advert for another hour of
// doubled profit, the six-advert progress bar and its diamond reward, and the cooldown.

#include "core/ServiceSingleton.h"
#include "ui/offers/OfferTexts.h"
#include "ui/offers/RewardedOffer.h"

namespace Brimvale::UI {

class AdCampaignViewPresenter : public ServiceSingleton<AdCampaignViewPresenter> {
public:
    AdCampaignViewPresenter();

    // The bar's fill by advert count, 0..6 and more.
    static float ProgressFill(int count);

    bool IsShown() const { return shown_; }
    void Show();
    void Hide() { shown_ = false; }

    // Refreshed before showing and on every change of the count.
    TermText RewardText() const { return rewardText_; }
    bool AdvertButtonIsFree() const { return advertFree_; }
    float Fill() const { return fill_; }
    bool RewardButtonShown() const { return rewardButtonShown_; }
    bool ComeBackTextShown() const { return comeBackShown_; }
    // Every frame.
    TermText CurrentBonusText() const;
    TermText ComeBackText() const;
    const Controllers::Project::AdsButtonState& advertButton() const { return advert_.button(); }

    bool WatchAdvert();
    bool Claim();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    bool shown_ = false;
    TermText rewardText_;
    bool advertFree_ = false;
    float fill_ = 0;
    bool rewardButtonShown_ = false;
    bool comeBackShown_ = false;
    RewardedOffer advert_;
};

}  // namespace Brimvale::UI
