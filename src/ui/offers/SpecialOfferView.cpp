/*
 * Shows the text and advert button of one special bonus presenter. OfferView drives it: an opening
 * without an offer calls OpenOffer, showing calls Refresh, and a hide from elsewhere calls
 * CloseOffer.
 */
#include "ui/offers/SpecialOfferView.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "ui/offers/SpecialOfferViewPresenter.h"

namespace Brimvale::UI {

SpecialOfferView::SpecialOfferView(SpecialBonusType type) : bonusType_(type) {}

void SpecialOfferView::Configure(platform::FieldReader& fields) {
    PresentedOfferView::Configure(fields);
    fields.Reference("offerText", offerText_);
    fields.Reference("advertButton", advertButton_);
    fields.Reference("advertLabel", advertLabel_);
}

void SpecialOfferView::Awake() {
    PresentedOfferView::Awake();
    if (presenter_ != nullptr && presenter_->bonusType() != bonusType_) {
        platform::log::Error("'{}' is the view of the {} offer but its presenter offers {}",
                             gameObject().name(), SpecialBonusTypeName(bonusType_),
                             SpecialBonusTypeName(presenter_->bonusType()));
        // Dropping the presenter keeps OfferShown() false from here on, so this view does not show
        // or close an offer of another kind.
        presenter_ = nullptr;
    }
}

void SpecialOfferView::OpenOffer() {
    if (presenter_ != nullptr) {
        presenter_->Show();
    }
}

void SpecialOfferView::CloseOffer() {
    // presenter_ is set here, because OnHide calls this only while OfferShown() is true.
    presenter_->Close();
}

void SpecialOfferView::Refresh() {
    // OnBeforeShowing gets here even without a presenter.
    if (presenter_ == nullptr) {
        return;
    }
    ShowText(offerText_, presenter_->Text());
    ShowAdvertButton(advertButton_, advertLabel_, presenter_->advertButton(),
                     presenter_->AdvertButtonIsFree());
}

}  // namespace Brimvale::UI
