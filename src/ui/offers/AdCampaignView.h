#pragma once
// The ad campaign's panel: the doubled profit left, an advert for another hour, the progress of
// six adverts towards the diamond reward, the reward's claim and, after it, the cooldown.
//
// Content ("AdCampaignView", with an AdCampaignViewPresenter on the same object): "rewardText",
// "currentBonusText", "comeBackText", "advertLabel" (LocalizedText), "progressFill" (a filled
// Image), "advertButton" (Button), "rewardButton" (the claim button's object, shown only when
// the reward is ready). Buttons call "OnButtonWatch", "OnButtonClaim", "OnButtonClose".

#include "ui/offers/AdCampaignViewPresenter.h"
#include "ui/offers/OfferView.h"

namespace platform::ui {
class Image;
}

namespace Brimvale::UI {

class AdCampaignView final : public PresentedOfferView<AdCampaignViewPresenter> {
public:
    AdCampaignView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonWatch();
    void OnButtonClaim();
    void OnButtonClose();

protected:
    void OpenOffer() override;
    void CloseOffer() override;
    void Refresh() override;

private:
    platform::ui::LocalizedText* rewardText_ = nullptr;
    platform::ui::LocalizedText* currentBonusText_ = nullptr;
    platform::ui::LocalizedText* comeBackText_ = nullptr;
    platform::ui::LocalizedText* advertLabel_ = nullptr;
    platform::ui::Image* progressFill_ = nullptr;
    platform::ui::Button* advertButton_ = nullptr;
    platform::GameObject* rewardButton_ = nullptr;
};

}  // namespace Brimvale::UI
