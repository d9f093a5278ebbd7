#pragma once
// The park entrance's panel: its figures, the profit and add-stand tracks, and one item per
// bought stand with its own processing track and a live gauge of its queue. The stand items
// are made from `standItemTemplate` under `standList` the first time, one per possible stand,
// and live until the game moves to the next resort.
//
//   {"type": "UpgradeSectionParkEntranceView", "standList": "stands",
//    "standItemTemplate": "ParkEntranceStandItem", "addStandItem": "addStand", ...}

#include <string>
#include <vector>

#include "ui/panels/SectionPanelView.h"

namespace Brimvale::UI {

class UpgradeParkEntranceStandItem;

class UpgradeSectionParkEntranceView final : public SectionPanelView {
public:
    UpgradeSectionParkEntranceView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonUpgradeProfits();
    void OnButtonBuyStand();
    void OnButtonUpgradeProcessing(int standIndex);
    // The first stand's item, which the tutorial points at; null before the first refresh.
    UpgradeParkEntranceStandItem* UpgradeStandItem1() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool Accepts(const Components::SectionBase& section) const override;
    void UpdateView() override;
    void FixedUpdate() override;

private:
    void UpdateStandItems();
    void OnGameReseted();

    platform::Transform* standList_ = nullptr;
    std::string standItemTemplate_ = "ParkEntranceStandItem";
    std::vector<UpgradeParkEntranceStandItem*> standItems_;
};

}  // namespace Brimvale::UI
