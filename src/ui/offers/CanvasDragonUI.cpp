/*
 * Keeps the dragon button's visibility in step with the offer by polling. The button starts
 * hidden, and the routine started in OnEnable compares its state with DragonOffered on each pass.
 * A press only asks the canvas controller to change to the VIP view.
 */
#include "ui/offers/CanvasDragonUI.h"

#include "agents/SpecialBonusType.h"
#include "agents/special/VipController.h"
#include "meta/SpecialBonusController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "ui/offers/SpecialOfferView.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

void CanvasDragonUI::Configure(platform::FieldReader& fields) {
    fields.Reference("button", button_);
}

bool CanvasDragonUI::IsShown() const {
    return button_ != nullptr && button_->activeSelf();
}

void CanvasDragonUI::Show() {
    if (button_ != nullptr) {
        button_->SetActive(true);
    }
}

void CanvasDragonUI::Hide() {
    if (button_ != nullptr) {
        button_->SetActive(false);
    }
}

void CanvasDragonUI::Call(std::string_view method) {
    // The one name accepted here must stay the same as in HasCall; other names do nothing.
    if (method == "OnButtonDragon") {
        OnButtonDragon();
    }
}

void CanvasDragonUI::OnButtonDragon() {
    if (auto* views = Controllers::Project::CanvasController::Instance()) {
        views->ChangeViewTo<VipView>();
    }
}

bool CanvasDragonUI::DragonOffered() {
    // Until both controllers exist the dragon counts as not offered, so the button stays hidden.
    const auto* bonuses = Controllers::SpecialBonusController::Instance();
    const VipController* vip = VipController::Instance();
    return bonuses != nullptr && bonuses->IsIconVisible(SpecialBonusType::Vip) && vip != nullptr &&
           vip->CanUseDragon();
}

void CanvasDragonUI::OnEnable() {
    StartRoutine(Refresh());
}

platform::Routine CanvasDragonUI::Refresh() {
    while (true) {
        // The check comes before the wait, so the button is right as soon as the routine starts.
        // Show and Hide run only when the state has to change.
        const bool offered = DragonOffered();
        if (!IsShown() && offered) {
            Show();
        } else if (IsShown() && !offered) {
            Hide();
        }
        co_await platform::WaitForSeconds(refreshSeconds);
    }
}

}  // namespace Brimvale::UI
