#pragma once
// The epic upgrades list, bought with diamonds: a header row per group (none for the default
// group) followed by a row per upgrade the list shows. Built once everything is loaded,
// refreshed before it is shown and after every epic upgrade.
//
//   {"type": "EpicUpgradesView", "content": "rows", "groupTemplate": "EpicUpgradeGroupItem",
//    "itemTemplate": "EpicUpgradeItem"}
//   {"type": "EpicUpgradeGroupItem", "title": "t"}
//   {"type": "EpicUpgradeItem", "title": "t", "level": "l", "price": "p", "icon": "i",
//    "description": "d", "progressBar": "bar", "maxLevelMark": "max",
//    "upgradeButton": "button"}

#include <string>
#include <vector>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace Brimvale::Controllers::Gameplay {
class EpicUpgrade;
}

namespace Brimvale::UI {

class ProgressBar;

class EpicUpgradeGroupItem final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    // An empty title hides the header.
    void SetTitle(const std::string& text);

private:
    platform::ui::Text* title_ = nullptr;
};

class EpicUpgradeItem final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;
    void Set(Controllers::Gameplay::EpicUpgrade* upgrade) { upgrade_ = upgrade; }
    void UpdateView();
    void OnButtonUpgrade();
    Controllers::Gameplay::EpicUpgrade* upgrade() const { return upgrade_; }

    bool HasCall(std::string_view method) const override { return method == "OnButtonUpgrade"; }
    void Call(std::string_view method) override;

protected:
    void Update() override;

private:
    bool Affordable() const;

    Controllers::Gameplay::EpicUpgrade* upgrade_ = nullptr;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* level_ = nullptr;
    platform::ui::Text* price_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::Text* description_ = nullptr;
    ProgressBar* progressBar_ = nullptr;
    platform::GameObject* maxLevelMark_ = nullptr;
    platform::ui::Button* upgradeButton_ = nullptr;
    std::string fallbackIcon_ = "star";
};

class EpicUpgradesView final : public BaseView {
public:
    EpicUpgradesView();
    void Configure(platform::FieldReader& fields) override;
    const std::vector<EpicUpgradeItem*>& items() const { return items_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeforeShowing() override { RefreshItems(); }

private:
    void OnPostEverythingLoaded();
    void RefreshItems();

    platform::Transform* content_ = nullptr;
    std::string groupTemplate_ = "EpicUpgradeGroupItem";
    std::string itemTemplate_ = "EpicUpgradeItem";
    LanguageWatch language_;
    std::vector<EpicUpgradeGroupItem*> groups_;
    std::vector<EpicUpgradeItem*> items_;
};

}  // namespace Brimvale::UI
