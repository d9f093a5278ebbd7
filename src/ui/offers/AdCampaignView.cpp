/*
 * Copies the presenter's state into the panel's widgets and hands button presses back to the
 * presenter. The view decides nothing about the campaign itself: opening and closing go through
 * the presenter's shown flag, and Refresh pulls every value anew.
 */
#include "ui/offers/AdCampaignView.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "ui/offers/AdCampaignViewPresenter.h"

namespace Brimvale::UI {

AdCampaignView::AdCampaignView() {
    // These strings must match the call names that the content's buttons use.
    AddCall("OnButtonWatch", &AdCampaignView::OnButtonWatch);
    AddCall("OnButtonClaim", &AdCampaignView::OnButtonClaim);
    AddCall("OnButtonClose", &AdCampaignView::OnButtonClose);
}

void AdCampaignView::Configure(platform::FieldReader& fields) {
    PresentedOfferView::Configure(fields);
    fields.Reference("rewardText", rewardText_);
    fields.Reference("currentBonusText", currentBonusText_);
    fields.Reference("comeBackText", comeBackText_);
    fields.Reference("advertLabel", advertLabel_);
    fields.Reference("progressFill", progressFill_);
    fields.Reference("advertButton", advertButton_);
    fields.Reference("rewardButton", rewardButton_);
}

void AdCampaignView::OpenOffer() {
    if (presenter_ != nullptr) {
        presenter_->Show();
    }
}

void AdCampaignView::CloseOffer() {
    presenter_->Hide();
}

void AdCampaignView::Refresh() {
    if (presenter_ == nullptr) {
        return;
    }
    const AdCampaignViewPresenter& campaign = *presenter_;
    ShowText(rewardText_, campaign.RewardText());
    ShowText(currentBonusText_, campaign.CurrentBonusText());
    if (comeBackText_ != nullptr) {
        platform::GameObject& object = comeBackText_->gameObject();
        // The object is switched only when its state differs, so repeated refreshes do not
        // activate it again. The text is set even while it is hidden.
        if (object.activeSelf() != campaign.ComeBackTextShown()) {
            object.SetActive(campaign.ComeBackTextShown());
        }
        ShowText(comeBackText_, campaign.ComeBackText());
    }
    // The button's state is read live from the advert request, while the free flag is the value
    // cached at the presenter's last refresh.
    ShowAdvertButton(advertButton_, advertLabel_, campaign.advertButton(),
                     campaign.AdvertButtonIsFree());
    if (progressFill_ != nullptr) {
        progressFill_->SetFillAmount(campaign.Fill());
    }
    // This flag is cached too: it follows the presenter's refreshes, not the passing of time.
    if (rewardButton_ != nullptr && rewardButton_->activeSelf() != campaign.RewardButtonShown()) {
        rewardButton_->SetActive(campaign.RewardButtonShown());
    }
}

void AdCampaignView::OnButtonWatch() {
    if (presenter_ != nullptr) {
        presenter_->WatchAdvert();
    }
}

void AdCampaignView::OnButtonClaim() {
    if (presenter_ != nullptr) {
        // A refused claim leaves the panel open; a successful one hides it from within the
        // presenter, so the result is not needed here.
        presenter_->Claim();
    }
}

void AdCampaignView::OnButtonClose() {
    if (presenter_ != nullptr) {
        presenter_->Hide();
    }
}

}  // namespace Brimvale::UI
