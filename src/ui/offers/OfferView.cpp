/*
 * Keeps a view on screen in step with its presenter's offer. Update compares the two each frame
 * and starts a show or a hide, while the show and hide hooks maintain two flags, hiding_ and
 * opened_. Through them a hide that began elsewhere ends in CloseOffer, and one that Update began
 * does not close the offer again.
 */
#include "ui/offers/OfferView.h"

#include <utility>

#include "platform/locale/TermKey.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "services/AdsQueries.h"

namespace Brimvale::UI {
namespace {

const platform::TermKey kWatchTerm{"AdViewWatch"};
const platform::TermKey kFreeTerm{"Free"};
constexpr std::string_view kAdvertIcon = "<sprite=4> ";

}  // namespace

void OfferView::Start() {
    BaseView::Start();
    // A hide slide started by the first start is still running.
    hiding_ = IsVisible();
}

void OfferView::Update() {
    const bool wanted = OfferShown();
    if (wanted && !IsVisible()) {
        Show();
    } else if (!wanted && IsVisible() && !hiding_) {
        // Set before Hide so that the following frames, with the view still visible, do not start
        // the slide again; OnShow and OnHide clear it.
        hiding_ = true;
        Hide();
    }
    if (wanted && IsVisible()) {
        Refresh();
    }
}

void OfferView::OnBeforeShowing() {
    if (!OfferShown()) {
        OpenOffer();
    }
    Refresh();
}

void OfferView::OnShow() {
    hiding_ = false;
    opened_ = true;
}

void OfferView::OnHide() {
    hiding_ = false;
    // The first start's hide may end after the offer arrived: that one is no refusal.
    if (std::exchange(opened_, false) && OfferShown()) {
        // When the presenter has ended the offer itself, OfferShown() is already false by now, so
        // the offer is not closed twice.
        CloseOffer();
    }
}

void OfferView::ReportMissingPresenter() const {
    platform::log::Error("'{}' has no presenter of its offer beside it: it never opens",
                         gameObject().name());
}

void OfferView::ShowText(platform::ui::LocalizedText* label, const TermText& text) {
    if (label != nullptr) {
        label->Set(text.term, text.arguments, text.prefix);
    }
}

void OfferView::ShowAdvertButton(platform::ui::Button* button, platform::ui::LocalizedText* label,
                                 const Controllers::Project::AdsButtonState& state, bool free) {
    if (button != nullptr) {
        button->SetInteractable(state.Interactable());
    }
    ShowText(label, free ? TextOf(kFreeTerm) : TextOf(kWatchTerm, {}, std::string(kAdvertIcon)));
}

}  // namespace Brimvale::UI
