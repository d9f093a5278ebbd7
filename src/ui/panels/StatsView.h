#pragma once
// The statistics: one row per bought section (level, value, earnings, capacity) under a row of
// resort-wide gauges. Rows are made from `rowTemplate` under `content` once everything is
// loaded and are refreshed every 6th frame, shown or not.
//
//   {"type": "StatsView", "content": "rows", "rowTemplate": "StatsViewItem"}
//   {"type": "StatsViewItem", "title": "t", "valueText": "v", "profitsText": "p",
//    "customersCapacityText": "c", "levelText": "l", "icon": "i", "backgrounds": [...]}
//   {"type": "StatsViewItemBar", "statsBarType": "CustomersBuying", "titleText": "t",
//    "valueText": "v", "bar": "bar"}

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace Brimvale::Components {
class SectionBase;
}

namespace Brimvale::UI {

enum class InfoContainerType {
    None = 0,
    LessProfitable = 1,
    BestDepartment = 2,
    NeedsAttention = 3,
    GoodProfits = 4
};

class StatsViewItem final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void Set(Components::SectionBase* section);
    void UpdateView();
    Components::SectionBase* section() const { return section_; }

private:
    void ShowContainer(InfoContainerType type);

    static int backgroundCounter_;  // rows take the three backgrounds in turn

    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* valueText_ = nullptr;
    platform::ui::Text* profitsText_ = nullptr;
    platform::ui::Text* customersCapacityText_ = nullptr;
    platform::ui::Text* levelText_ = nullptr;
    platform::GameObject* lessProfitableContainer_ = nullptr;
    platform::GameObject* bestDepartmentContainer_ = nullptr;
    platform::GameObject* needsAttentionContainer_ = nullptr;
    platform::GameObject* goodProfitsContainer_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    std::vector<platform::ui::Image*> backgrounds_;
    Components::SectionBase* section_ = nullptr;
};

enum class StatsBarType {
    None = 0,
    GainsPerCustomer = 1,
    CustomersBuying = 2,
    CustomerCapacity = 3,
    MinionsUsage = 4,
    ParkEntranceOccupancy = 5
};

class StatsViewItemBar final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Update() override;

private:
    void ShowTitle();
    void ShowRatio(double ratio);

    LanguageWatch language_;

    StatsBarType statsBarType_ = StatsBarType::None;
    platform::ui::Text* titleText_ = nullptr;
    platform::ui::Text* valueText_ = nullptr;
    platform::ui::Image* bar_ = nullptr;
    glm::vec4 colorBlue_{0.3f, 0.55f, 0.95f, 1.0f};
    glm::vec4 colorOrange_{0.96f, 0.6f, 0.14f, 1.0f};
    glm::vec4 colorRed_{0.89f, 0.23f, 0.2f, 1.0f};
};

class StatsView final : public BaseView {
public:
    StatsView();
    void Configure(platform::FieldReader& fields) override;
    const std::vector<StatsViewItem*>& items() const { return items_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeforeShowing() override { RefreshRows(); }
    void Update() override;

private:
    void OnPostEverythingLoaded();
    void OnGameReseted();
    void RefreshRows();
    bool RowsOfThisResort() const;

    platform::Transform* content_ = nullptr;
    std::string rowTemplate_ = "StatsViewItem";
    std::vector<StatsViewItem*> items_;
    LanguageWatch language_;
};

}  // namespace Brimvale::UI
