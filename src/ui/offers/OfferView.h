#pragma once
// The base of the offers' views: a thin layer over a presenter that decides when its offer is
// on screen. The view is shown while the presenter shows the offer and hidden once it has been
// collected, refused or claimed; a hide from elsewhere (the back button, another view opened
// over it) closes the offer as its close button would, so the two never disagree and nothing
// stays offered behind the player's back.

#include <string_view>

#include "platform/scene/GameObject.h"
#include "ui/offers/OfferTexts.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Button;
class LocalizedText;
}  // namespace platform::ui

namespace Brimvale::Controllers::Project {
class AdsButtonState;
}

namespace Brimvale::UI {

class OfferView : public BaseView {
protected:
    virtual bool OfferShown() const = 0;
    // The view was opened (from an icon, a button, the console) while no offer was shown.
    virtual void OpenOffer() {}
    // The offer's close button.
    virtual void CloseOffer() = 0;
    // Puts the presenter's figures on screen: before showing and every frame while shown.
    virtual void Refresh() = 0;

    void Start() override;
    void Update() override;
    void OnBeforeShowing() override;
    void OnShow() override;
    void OnHide() override;

    // A presenter's text in a label (written only when it changed).
    static void ShowText(platform::ui::LocalizedText* label, const TermText& text);
    // An advert button: pressable unless an advert is awaited, labelled "Free" for players who
    // own NoAds and with the advert's icon otherwise.
    static void ShowAdvertButton(platform::ui::Button* button, platform::ui::LocalizedText* label,
                                 const Controllers::Project::AdsButtonState& state, bool free);
    void ReportMissingPresenter() const;

private:
    bool hiding_ = false;  // a hide slide is running
    bool opened_ = false;  // shown since the last hide
};

// An offer view over the presenter of type P on its own object.
template <class P>
class PresentedOfferView : public OfferView {
protected:
    void Awake() override {
        OfferView::Awake();
        presenter_ = gameObject().template GetComponent<P>();
        if (presenter_ == nullptr) {
            ReportMissingPresenter();
        }
    }
    bool OfferShown() const override { return presenter_ != nullptr && presenter_->IsShown(); }

    P* presenter_ = nullptr;
};

}  // namespace Brimvale::UI
