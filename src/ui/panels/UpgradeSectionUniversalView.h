#pragma once
// The panel of a bought attraction: its figures, the profit, stands and processing tracks, and
// the way to the previous and next bought attraction.
//
//   {"type": "UpgradeSectionUniversalView", "nameText": "name", "profitItem": "profitItem",
//    "standsItem": "standsItem", "processingItem": "processingItem", "buttonPrevious": "prev",
//    "buttonNext": "next", ...}

#include <vector>

#include "ui/panels/SectionPanelView.h"

namespace Brimvale::UI {

class BoosterItem;

class UpgradeSectionUniversalView final : public SectionPanelView {
public:
    UpgradeSectionUniversalView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonUpgradeProfits();
    void OnButtonUpgradeStands();
    void OnButtonUpgradeProcessing();
    void OnButtonPrevious();
    void OnButtonNext();
    UpgradeViewItem* UpgradeProfitItem() const { return profitItem_; }

protected:
    bool Accepts(const Components::SectionBase& section) const override;
    void UpdateView() override;
    void Update() override;
    void Awake() override;
    void OnDestroy() override;
    void OnShow() override { SetShine(true); }
    void OnHide() override { SetShine(false); }

private:
    void Step(bool forward);
    void SetShine(bool on);
    void OnBoosterUpgraded();

    platform::ui::Text* descriptionText_ = nullptr;
    platform::ui::Text* processingTimeText_ = nullptr;
    platform::ui::Text* processingLevelText_ = nullptr;
    UpgradeViewItem* processingItem_ = nullptr;
    platform::GameObject* buttonPrevious_ = nullptr;
    platform::GameObject* buttonNext_ = nullptr;
    std::vector<BoosterItem*> boosterItems_;
};

}  // namespace Brimvale::UI
