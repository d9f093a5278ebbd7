#pragma once
// The view of one special bonus offer, opened from its icon in the right-hand column or the
// dragon's button: the offer's figure (the meteor's crowd, the VIP's reward, how fast and how
// long), accepted with an advert or refused with the close button. One view type per kind, so
// the back stack and the console name them: ExtraCustomersView (Meteor), VipView (Vip),
// FastProgressView (FastProgress), InstantEntryView (InstantEntrance).
//
// Content (the view's type, with a SpecialOfferViewPresenter of the same kind on the same
// object, whose calls the buttons bind to): "offerText" (the LocalizedText that shows the
// offer's figure), "advertButton" (Button), "advertLabel" (LocalizedText).

#include "agents/SpecialBonusType.h"
#include "ui/offers/OfferView.h"
#include "ui/offers/SpecialOfferViewPresenter.h"

namespace Brimvale::UI {

class SpecialOfferView : public PresentedOfferView<SpecialOfferViewPresenter> {
public:
    void Configure(platform::FieldReader& fields) override;

    SpecialBonusType bonusType() const { return bonusType_; }

protected:
    explicit SpecialOfferView(SpecialBonusType type);

    void Awake() override;
    void OpenOffer() override;
    void CloseOffer() override;
    void Refresh() override;

private:
    SpecialBonusType bonusType_;
    platform::ui::LocalizedText* offerText_ = nullptr;
    platform::ui::Button* advertButton_ = nullptr;
    platform::ui::LocalizedText* advertLabel_ = nullptr;
};

class ExtraCustomersView final : public SpecialOfferView {
public:
    ExtraCustomersView() : SpecialOfferView(SpecialBonusType::Meteor) {}
};

class VipView final : public SpecialOfferView {
public:
    VipView() : SpecialOfferView(SpecialBonusType::Vip) {}
};

class FastProgressView final : public SpecialOfferView {
public:
    FastProgressView() : SpecialOfferView(SpecialBonusType::FastProgress) {}
};

class InstantEntryView final : public SpecialOfferView {
public:
    InstantEntryView() : SpecialOfferView(SpecialBonusType::InstantEntrance) {}
};

}  // namespace Brimvale::UI
