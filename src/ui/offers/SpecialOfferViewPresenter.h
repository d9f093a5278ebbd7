#pragma once
// The behaviour of one special bonus offer's view, opened from its icon: ExtraCustomersView
// (Meteor), VipView (Vip), FastProgressView (FastProgress) and InstantEntryView
// (InstantEntrance). Accepting goes through a rewarded advert; refusing or accepting both send
// the icon back to wait a full interval.
//
// Content ("SpecialOfferViewPresenter"): "bonusType". Its view's buttons call "OnButtonAccept"
// and "OnButtonClose" on it: one view template serves the four kinds, so the buttons bind to
// what the template holds.

#include <string_view>
#include "agents/SpecialBonusType.h"

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "ui/offers/OfferTexts.h"
#include "ui/offers/RewardedOffer.h"

namespace Brimvale::UI {

class SpecialOfferViewPresenter : public platform::Component, public platform::ICallTarget {
public:
    SpecialOfferViewPresenter();

    void Configure(platform::FieldReader& fields) override;

    // The presenter of that kind in the loaded scenes; null without one.
    static SpecialOfferViewPresenter* Find(SpecialBonusType type);
    // The view's name and its analytics source.
    static const char* ViewName(SpecialBonusType type);

    SpecialBonusType bonusType() const { return bonusType_; }
    bool IsShown() const { return shown_; }
    // Fills the text (a meteor's crowd is drawn anew) and shows the view.
    void Show();
    TermText Text() const { return text_; }
    bool AdvertButtonIsFree() const { return advertFree_; }
    const Controllers::Project::AdsButtonState& advertButton() const { return advert_.button(); }

    bool Accept();
    void Close();

    bool HasCall(std::string_view method) const override;
    void Call(std::string_view method) override;

private:
    static AnalyticsAdsEventType SourceOf(SpecialBonusType type);
    void RestartIcon() const;

    SpecialBonusType bonusType_ = SpecialBonusType::None;
    bool shown_ = false;
    TermText text_;
    bool advertFree_ = false;
    RewardedOffer advert_;
};

}  // namespace Brimvale::UI
