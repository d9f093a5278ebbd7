#pragma once
// The behaviour of the offline earnings view (OfflineView): after at least a minute away it
// offers what the resort earned, to collect as it is, doubled for an advert or tripled for
// diamonds. The view will draw these texts and forward its three buttons here.

#include <any>

#include "core/ServiceSingleton.h"
#include "ui/offers/OfferTexts.h"
#include "ui/offers/RewardedOffer.h"

namespace Brimvale::UI {

class OfflineViewPresenter : public ServiceSingleton<OfflineViewPresenter> {
public:
    OfflineViewPresenter();

    bool IsShown() const { return shown_; }
    float offlineTime() const { return offlineTime_; }
    bool showOfflineView() const { return showOfflineView_; }
    bool offlineManagerPurchased() const { return offlineManagerPurchased_; }
    double savedMoney() const { return savedMoney_; }
    double savedMoneyAd() const { return savedMoneyAd_; }
    double savedMoneyDiamonds() const { return savedMoneyDiamonds_; }
    bool returnFromAd() const { return returnFromAd_; }
    // The time away it is offered for, capped as the payout is.
    float PaidTime() const;
    float Cap() const;

    // The view's texts and object groups.
    std::string MoneyText() const;
    TermText AbsenceText() const;
    TermText AdvertOptionText() const;
    TermText DiamondOptionText() const;
    bool ManagerOwnedGroupShown() const { return offlineManagerPurchased_; }
    const Controllers::Project::AdsButtonState& advertButton() const { return advert_.button(); }

    // The three buttons. The advert leaves the view open until the reward arrives; diamonds
    // that cannot be paid leave it open (false).
    void Close();
    bool CollectWithAdvert();
    bool CollectWithDiamonds();
    // Whether the wallet covers the diamond price now (the button's interactable state).
    bool CanPayDiamonds() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPostEverythingLoaded();
    void OnTimeSinceLastPauseChanged();
    void OnPreLoadLevelScene();
    void TryShow();
    void Hide();

    float offlineTime_ = 0;
    bool showOfflineView_ = false;
    bool offlineManagerPurchased_ = false;
    double savedMoney_ = 0;
    double savedMoneyAd_ = 0;
    double savedMoneyDiamonds_ = 0;
    bool isLockedWhenLoadNextLevel_ = false;
    bool returnFromAd_ = false;
    bool shown_ = false;
    bool listening_ = false;
    RewardedOffer advert_;
};

}  // namespace Brimvale::UI
