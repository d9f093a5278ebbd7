#pragma once
// The boosters of an attraction: the three items on its upgrade panel (current bonus and level
// of the selected section's booster of each type) and BoosterView, the detail view an item
// opens, where the next level is bought with diamonds.
//
//   {"type": "BoosterItem", "boosterType": "Speed", "bonusText": "b", "levelText": "l",
//    "shine": "shine"}
//   {"type": "BoosterView", "titleText": "t", "descriptionText": "d", "upgradePercentText": "u",
//    "priceText": "p", "upgradeButton": "b", "icon": "i", "background": "bg"}

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "data/EpicUpgradeType.h"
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
class Booster;
}
namespace Brimvale::Components {
class SectionBase;
}

namespace Brimvale::UI {

class BoosterItem final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;
    // Shows the section's booster of this item's type; left as it is when there is none.
    void Set(const Components::SectionBase* section);
    void SetShine(bool on);
    void OnButtonOpen();
    Data::BoosterType boosterType() const { return boosterType_; }

    bool HasCall(std::string_view method) const override { return method == "OnButtonOpen"; }
    void Call(std::string_view method) override;

private:
    Data::BoosterType boosterType_ = Data::BoosterType::None;
    platform::ui::Text* bonusText_ = nullptr;
    platform::ui::Text* levelText_ = nullptr;
    platform::GameObject* shine_ = nullptr;
    Controllers::Gameplay::Booster* booster_ = nullptr;
    const Components::SectionBase* section_ = nullptr;
};

class BoosterView final : public BaseView {
public:
    BoosterView();
    void Configure(platform::FieldReader& fields) override;
    // Shows the booster of the section (whose name the description uses).
    void ShowFor(Controllers::Gameplay::Booster* booster, const Components::SectionBase* section);
    void OnButtonUpgrade();

protected:
    void OnBeforeShowing() override { UpdateView(); }
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateView();
    bool CanUpgrade() const;

    Controllers::Gameplay::Booster* booster_ = nullptr;
    const Components::SectionBase* section_ = nullptr;
    LanguageWatch language_;
    platform::ui::Text* titleText_ = nullptr;
    platform::ui::Text* descriptionText_ = nullptr;
    platform::ui::Text* upgradePercentText_ = nullptr;
    platform::ui::Text* priceText_ = nullptr;
    platform::ui::Button* upgradeButton_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::Image* background_ = nullptr;
    // Per type: profit, discount, speed.
    std::array<std::string, 3> icons_{"coins", "gift", "bolt"};
    std::array<glm::vec4, 3> colors_{glm::vec4{0.95f, 0.72f, 0.02f, 1.0f},
                                     glm::vec4{0.24f, 0.78f, 0.35f, 1.0f},
                                     glm::vec4{0.3f, 0.55f, 0.95f, 1.0f}};
};

}  // namespace Brimvale::UI
