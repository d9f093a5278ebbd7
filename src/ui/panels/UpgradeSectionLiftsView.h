#pragma once
// The lifts' panel, also before they are bought: its stands button buys them then, and the
// processing and queue tracks wait until they are.
//
//   {"type": "UpgradeSectionLiftsView", "standsItem": "standsItem",
//    "processingItem": "processingItem", "queueItem": "queueItem", ...}

#include "ui/panels/SectionPanelView.h"

namespace Brimvale::UI {

class UpgradeViewItemLiftQueue;

class UpgradeSectionLiftsView final : public SectionPanelView {
public:
    UpgradeSectionLiftsView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonUpgradeProcessing();
    void OnButtonUpgradeStands();
    void OnButtonUpgradeQueue();

protected:
    bool Accepts(const Components::SectionBase& section) const override;
    void UpdateView() override;
    void FixedUpdate() override;

private:
    platform::ui::Text* processingTimeText_ = nullptr;
    UpgradeViewItem* processingItem_ = nullptr;
    UpgradeViewItemLiftQueue* queueItem_ = nullptr;
};

}  // namespace Brimvale::UI
