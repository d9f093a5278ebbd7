#pragma once
// The offline earnings view: the time away, what the resort earned, and three ways to collect
// it (as it is, doubled for an advert, tripled for diamonds), each button with its amount.
//
// Content ("OfflineView", with an OfflineViewPresenter on the same object): "moneyText",
// "collectAmount", "advertAmount", "diamondsAmount" (Text), "absenceText", "advertLabel",
// "diamondsLabel" (LocalizedText), "advertButton", "diamondsButton" (Button),
// "managerOwnedGroup", "managerNotOwnedGroup" (objects shown only with or without the offline
// manager). Buttons call "OnButtonClose", "OnButtonAdvert", "OnButtonDiamonds".

#include "ui/offers/OfferView.h"
#include "ui/offers/OfflineViewPresenter.h"

namespace platform::ui {
class Text;
}

namespace Brimvale::UI {

class OfflineView final : public PresentedOfferView<OfflineViewPresenter> {
public:
    OfflineView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonClose();
    void OnButtonAdvert();
    void OnButtonDiamonds();

protected:
    void CloseOffer() override;
    void Refresh() override;

private:
    platform::ui::Text* moneyText_ = nullptr;
    platform::ui::Text* collectAmount_ = nullptr;
    platform::ui::Text* advertAmount_ = nullptr;
    platform::ui::Text* diamondsAmount_ = nullptr;
    platform::ui::LocalizedText* absenceText_ = nullptr;
    platform::ui::LocalizedText* advertLabel_ = nullptr;
    platform::ui::LocalizedText* diamondsLabel_ = nullptr;
    platform::ui::Button* advertButton_ = nullptr;
    platform::ui::Button* diamondsButton_ = nullptr;
    platform::GameObject* managerOwnedGroup_ = nullptr;
    platform::GameObject* managerNotOwnedGroup_ = nullptr;
};

}  // namespace Brimvale::UI
