/*
 * Draws the offline offer held by its presenter and passes the three button calls back to it.
 * Refresh pulls the figures from the presenter each time, so the view keeps no amounts of its own.
 * The widgets come from Configure, and one that is null is skipped when drawing. After a collect
 * the presenter stops showing the offer, and OfferView::Update then hides the view.
 */
#include "ui/offers/OfflineView.h"

#include "core/Extensions.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/offers/OfflineViewPresenter.h"

namespace Brimvale::UI {
namespace {

// Formats with the same arguments as MoneyText(), so the plain collect amount reads the same as
// moneyText_.
void ShowAmount(platform::ui::Text* text, double amount) {
    if (text != nullptr) {
        text->SetText(Utils::Extensions::ToMoneyString(amount, 1, false));
    }
}

// Switches the object only on a real change, since Refresh runs every frame while the view is
// shown.
void ShowOnly(platform::GameObject* group, bool shown) {
    if (group != nullptr && group->activeSelf() != shown) {
        group->SetActive(shown);
    }
}

}  // namespace

OfflineView::OfflineView() {
    AddCall("OnButtonClose", &OfflineView::OnButtonClose);
    AddCall("OnButtonAdvert", &OfflineView::OnButtonAdvert);
    AddCall("OnButtonDiamonds", &OfflineView::OnButtonDiamonds);
}

void OfflineView::Configure(platform::FieldReader& fields) {
    PresentedOfferView::Configure(fields);
    fields.Reference("moneyText", moneyText_);
    fields.Reference("collectAmount", collectAmount_);
    fields.Reference("advertAmount", advertAmount_);
    fields.Reference("diamondsAmount", diamondsAmount_);
    fields.Reference("absenceText", absenceText_);
    fields.Reference("advertLabel", advertLabel_);
    fields.Reference("diamondsLabel", diamondsLabel_);
    fields.Reference("advertButton", advertButton_);
    fields.Reference("diamondsButton", diamondsButton_);
    fields.Reference("managerOwnedGroup", managerOwnedGroup_);
    fields.Reference("managerNotOwnedGroup", managerNotOwnedGroup_);
}

// Needs no null check: OnHide calls it only while OfferShown() is true, which requires a
// presenter.
void OfflineView::CloseOffer() {
    presenter_->Close();
}

void OfflineView::Refresh() {
    // OnBeforeShowing calls Refresh without checking for a presenter, so a view opened without one
    // is caught here.
    if (presenter_ == nullptr) {
        return;
    }
    const OfflineViewPresenter& offer = *presenter_;
    if (moneyText_ != nullptr) {
        moneyText_->SetText(offer.MoneyText());
    }
    ShowAmount(collectAmount_, offer.savedMoney());
    ShowAmount(advertAmount_, offer.savedMoneyAd());
    ShowAmount(diamondsAmount_, offer.savedMoneyDiamonds());
    ShowText(absenceText_, offer.AbsenceText());
    ShowText(advertLabel_, offer.AdvertOptionText());
    ShowText(diamondsLabel_, offer.DiamondOptionText());
    if (advertButton_ != nullptr) {
        advertButton_->SetInteractable(offer.advertButton().Interactable());
    }
    if (diamondsButton_ != nullptr) {
        diamondsButton_->SetInteractable(offer.CanPayDiamonds());
    }
    ShowOnly(managerOwnedGroup_, offer.ManagerOwnedGroupShown());
    ShowOnly(managerNotOwnedGroup_, !offer.ManagerOwnedGroupShown());
}

// Unlike CloseOffer, a button call can come while there is no presenter.
void OfflineView::OnButtonClose() {
    if (presenter_ != nullptr) {
        presenter_->Close();
    }
}

void OfflineView::OnButtonAdvert() {
    if (presenter_ != nullptr) {
        presenter_->CollectWithAdvert();
    }
}

void OfflineView::OnButtonDiamonds() {
    if (presenter_ != nullptr) {
        presenter_->CollectWithDiamonds();
    }
}

}  // namespace Brimvale::UI
