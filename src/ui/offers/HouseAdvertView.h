#pragma once
// The house advert's full-screen card, above every other view: one of the game's own features,
// the countdown to the reward, then the close button. It follows the advert service's card;
// the back button closes it only where the card's own close button would.
//
// Content ("HouseAdvertView"): "features" (objects, one per feature, shown one at a time in
// turn), "countdown" (the object shown while the countdown runs) with its "countdownText"
// (LocalizedText), "closeButton" (the close button's object). The button calls
// "OnButtonClose".

#include <vector>

#include "ui/offers/OfferView.h"

namespace platform {
class HouseAdvertService;
}

namespace Brimvale::UI {

class HouseAdvertView final : public OfferView {
public:
    HouseAdvertView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonClose();

protected:
    bool OfferShown() const override;
    void CloseOffer() override { OnButtonClose(); }
    void Refresh() override;

private:
    static platform::HouseAdvertService* Service();

    std::vector<platform::GameObject*> features_;
    platform::GameObject* countdown_ = nullptr;
    platform::ui::LocalizedText* countdownText_ = nullptr;
    platform::GameObject* closeButton_ = nullptr;
};

}  // namespace Brimvale::UI
