/*
 * Switches the office button's object on and off and opens BuildSectionView when it is pressed,
 * with content reaching these methods by name through calls_.
 */
#include "ui/hud/CanvasOfficeUI.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "ui/hud/OpenView.h"

namespace Brimvale::UI {

CanvasOfficeUI::CanvasOfficeUI() {
    calls_.Add("OnButtonOffice", [this] { OnButtonOffice(); });
    calls_.Add("Show", [this] { Show(); });
    calls_.Add("Hide", [this] { Hide(); });
}

void CanvasOfficeUI::Configure(platform::FieldReader& fields) {
    fields.Reference("button", button_);
}

void CanvasOfficeUI::Show() {
    // Acts on the referenced object, not on this component's own; without a reference nothing
    // happens.
    if (button_ != nullptr) {
        button_->SetActive(true);
    }
}

void CanvasOfficeUI::Hide() {
    if (button_ != nullptr) {
        button_->SetActive(false);
    }
}

void CanvasOfficeUI::OnButtonOffice() {
    OpenView("BuildSectionView");
}

}  // namespace Brimvale::UI
