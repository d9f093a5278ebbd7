#pragma once
// What the three section panels share: the section they show (kept after hiding), the
// presenter of their tracks, opening on a change of the selected section of their kind, and
// the figures every section panel writes (name, picture, profit level and next bonus).

#include <string>

#include "ui/panels/PanelWidgets.h"
#include "ui/panels/UpgradePanelPresenter.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace Brimvale::Components {
class IProfitableSection;
}

namespace Brimvale::UI {

class ProgressBar;
class UpgradeViewItem;

class SectionPanelView : public BaseView {
public:
    void Configure(platform::FieldReader& fields) override;
    Components::SectionBase* section() const { return presenter_.section(); }
    UpgradePanelPresenter& presenter() { return presenter_; }

protected:
    SectionPanelView();
    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShowing() override { UpdateView(); }
    // Whether this panel opens for the section.
    virtual bool Accepts(const Components::SectionBase& section) const = 0;
    virtual void UpdateView() = 0;

    // The caption and state of one track's item from the last refresh.
    void ShowTrack(UpgradeViewItem* item, UpgradeTrack track, int stand = -1) const;
    void ShowTrackState(UpgradeViewItem* item, UpgradeTrack track, int stand = -1) const;
    // Name, picture, profit level, next bonus, profit.
    void ShowProfitFigures(const Components::IProfitableSection& section);
    // Presses a track, then shows the new figures; the effect plays where the order asks.
    void PressTrack(UpgradeTrack track, int stand = -1);
    const std::string& Term(const std::string& key) const;

    platform::ui::Text* nameText_ = nullptr;
    platform::ui::Text* levelText_ = nullptr;
    platform::ui::Text* standsText_ = nullptr;
    platform::ui::Text* nextBonusText_ = nullptr;
    platform::ui::Text* profitText_ = nullptr;
    platform::ui::Text* customersText_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    ProgressBar* nextBonusBar_ = nullptr;
    platform::GameObject* nextBonusContainer_ = nullptr;
    UpgradeViewItem* profitItem_ = nullptr;
    UpgradeViewItem* standsItem_ = nullptr;

private:
    void OnSelectedSectionChanged();
    void OnResortLoaded();
    void LateUpdate() override;

    UpgradePanelPresenter presenter_;
    LanguageWatch language_;
};

}  // namespace Brimvale::UI
