/*
 * Matches each button's active state to whether its view exists, at start and then at intervals.
 * The two lists are read by the same index, so their order in content matters.
 */
#include "ui/hud/ViewButtonsGate.h"

#include "core/TimeUtil.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/hud/OpenView.h"

namespace Brimvale::UI {

void ViewButtonsGate::Configure(platform::FieldReader& fields) {
    fields.Field("views", views_);
    fields.References("buttons", buttons_);
    // Refresh indexes the buttons by the position of the view, so a shorter button list would be
    // read past its end.
    if (views_.size() != buttons_.size()) {
        fields.Fail("buttons", "needs one button for each view");
    }
}

void ViewButtonsGate::Update() {
    if (Utils::TimeUtil::WaitForFrames(checkFrames)) {
        Refresh();
    }
}

void ViewButtonsGate::Refresh() {
    for (size_t i = 0; i < views_.size(); ++i) {
        if (buttons_[i] == nullptr) {
            continue;
        }
        platform::GameObject& button = buttons_[i]->gameObject();
        const bool exists = ViewExists(views_[i]);
        if (button.activeSelf() != exists) {
            button.SetActive(exists);
        }
    }
}

}  // namespace Brimvale::UI
