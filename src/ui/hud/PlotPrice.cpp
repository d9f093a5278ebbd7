/*
 * Keeps a plot's price label in step with its section's data by polling every so many frames, and
 * writes only what has changed.
 */
#include "ui/hud/PlotPrice.h"

#include "core/Extensions.h"
#include "core/TimeUtil.h"
#include "data/SectionData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "sections/SectionBase.h"

namespace Brimvale::UI {

void PlotPrice::Configure(platform::FieldReader& fields) {
    fields.Reference("text", text_);
}

void PlotPrice::Update() {
    if (Utils::TimeUtil::WaitForFrames(checkFrames)) {
        Refresh();
    }
}

void PlotPrice::Refresh() {
    const auto* section = gameObject().GetComponentInParent<Components::SectionBase>();
    const Data::SectionData* data = section != nullptr ? section->Data() : nullptr;
    // Without section data the label stays as it is, neither hidden nor cleared.
    if (text_ == nullptr || data == nullptr) {
        return;
    }
    // A price of 0 hides the label and also empties its text.
    const bool priced = data->buyPrice > 0;
    if (text_->gameObject().activeSelf() != priced) {
        text_->gameObject().SetActive(priced);
    }
    std::string price =
        priced ? Utils::Extensions::ToMoneyString(data->buyPrice, 1.0f, false) : std::string();
    if (text_->text() != price) {
        text_->SetText(std::move(price));
    }
}

}  // namespace Brimvale::UI
