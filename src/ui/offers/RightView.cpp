/*
 * Shows the icon buttons of the special bonuses and opens the view that belongs to each. Update
 * asks SpecialBonusController every frame which icons are visible, so visibility is not remembered
 * here. Clicks arrive by name through calls_ and end in Open.
 */
#include "ui/offers/RightView.h"

#include "meta/SpecialBonusController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "ui/offers/SpecialOfferView.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

// Does nothing while there is no CanvasController.
template <class View>
void Open() {
    if (auto* views = Controllers::Project::CanvasController::Instance()) {
        views->ChangeViewTo<View>();
    }
}

}  // namespace

RightView::RightView() {
    calls_.Add("OnButtonBus", [this] { OnButtonBus(); });
    calls_.Add("OnButtonVip", [this] { OnButtonVip(); });
    calls_.Add("OnButtonEntrance", [this] { OnButtonEntrance(); });
    calls_.Add("OnButtonFastProgress", [this] { OnButtonFastProgress(); });
    calls_.Add("Show", [this] { Show(); });
    calls_.Add("Hide", [this] { Hide(); });
}

void RightView::Configure(platform::FieldReader& fields) {
    // The indices follow the order of buttons_ in the header: 0 Meteor, 1 Vip, 2 InstantEntrance,
    // 3 FastProgress.
    fields.Reference("meteorButton", buttons_[0].button);
    fields.Reference("vipButton", buttons_[1].button);
    fields.Reference("entranceButton", buttons_[2].button);
    fields.Reference("fastProgressButton", buttons_[3].button);
}

void RightView::Update() {
    const auto* bonuses = Controllers::SpecialBonusController::Instance();
    for (const IconButton& icon : buttons_) {
        // Without the controller every button is hidden.
        const bool shown = bonuses != nullptr && bonuses->IsIconVisible(icon.type);
        if (icon.button != nullptr && icon.button->activeSelf() != shown) {
            icon.button->SetActive(shown);
        }
    }
}

void RightView::OnButtonBus() {
    // ExtraCustomersView is the view built for Meteor, whose button is buttons_[0].
    Open<ExtraCustomersView>();
}

void RightView::OnButtonVip() {
    Open<VipView>();
}

void RightView::OnButtonEntrance() {
    Open<InstantEntryView>();
}

void RightView::OnButtonFastProgress() {
    Open<FastProgressView>();
}

}  // namespace Brimvale::UI
