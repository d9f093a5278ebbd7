#pragma once
// The demon spawner's panel: its level, demons, sinners entry and occupancy, and the demons and
// sinners tracks. Tapping the spawner shows it beside whatever view is open.
//
//   {"type": "UpgradeDemonSpawnerView", "demonsItem": "demonsItem", "sinnersItem": "...",
//    "levelText": "level", "demonsText": "demons", "sinnersEntryText": "entry",
//    "occupancyText": "occupancy", "sinnersLevelText": "sinnersLevel"}

#include "ui/panels/PanelWidgets.h"
#include "ui/panels/UpgradePanelPresenter.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Text;
}

namespace Brimvale::UI {

class UpgradeViewItem;

class UpgradeDemonSpawnerView final : public BaseView {
public:
    UpgradeDemonSpawnerView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonUpgradeDemons();
    void OnButtonUpgradeSinners();
    UpgradeViewItem* UpgradeDemonsItem() const { return demonsItem_; }
    UpgradePanelPresenter& presenter() { return presenter_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShowing() override { UpdateView(); }
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateView();
    void ShowStates();
    void Press(UpgradeTrack track);

    UpgradePanelPresenter presenter_;  // no section: the spawner's tracks
    LanguageWatch language_;
    platform::ui::Text* levelText_ = nullptr;
    platform::ui::Text* demonsText_ = nullptr;
    platform::ui::Text* sinnersEntryText_ = nullptr;
    platform::ui::Text* occupancyText_ = nullptr;
    platform::ui::Text* sinnersLevelText_ = nullptr;
    UpgradeViewItem* demonsItem_ = nullptr;
    UpgradeViewItem* sinnersItem_ = nullptr;
};

}  // namespace Brimvale::UI
