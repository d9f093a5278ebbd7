#pragma once
// The build list, opened from the office: one row per section this resort can build, with its
// price and a build button. Rows are made from `rowTemplate` under `content` once everything
// is loaded and forgotten when the game moves to the next resort.
//
//   {"type": "BuildSectionView", "content": "rows", "rowTemplate": "BuildSectionViewItem"}
//   {"type": "BuildSectionViewItem", "title": "title", "description": "text",
//    "buyPrice": "caption", "boughtImage": "bought", "icon": "icon", "buildButton": "button",
//    "uiEffect": "grey", "backgrounds": ["bgA", "bgB", "bgC"]}

#include <any>
#include <string>
#include <vector>

#include "data/SectionType.h"
#include "platform/scene/Component.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace Brimvale::Components {
class SectionBase;
}

namespace Brimvale::UI {

class BuildSectionViewItem final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;
    void Set(Components::SectionBase* section);
    void UpdateView();
    void OnButtonBuild();
    Components::SectionBase* Section() const { return section_; }
    platform::ui::Button* BuildButton() const { return buildButton_; }

    bool HasCall(std::string_view method) const override { return method == "OnButtonBuild"; }
    void Call(std::string_view method) override;

private:
    // Shared by every row: rows take the three backgrounds in turn, in the order they are made.
    static int backgroundCounter_;

    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* description_ = nullptr;
    platform::ui::Text* buyPrice_ = nullptr;
    platform::GameObject* boughtImage_ = nullptr;
    platform::ui::Image* icon_ = nullptr;
    platform::ui::Button* buildButton_ = nullptr;
    platform::GameObject* uiEffect_ = nullptr;
    std::vector<platform::ui::Image*> backgrounds_;
    Components::SectionBase* section_ = nullptr;
};

class BuildSectionView final : public BaseView {
public:
    BuildSectionView();
    void Configure(platform::FieldReader& fields) override;

    // The first row showing a section of that type, or null.
    BuildSectionViewItem* GetItemBySectionType(Data::SectionType type) const;
    const std::vector<BuildSectionViewItem*>& items() const { return items_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeforeShowing() override { RefreshRows(); }
    void FixedUpdate() override;

private:
    void OnPostEverythingLoaded();
    void OnGameReseted();
    void OnObjectiveClicked(const std::any& payload);
    void RefreshRows();
    bool RowsOfThisResort() const;

    platform::Transform* content_ = nullptr;
    std::string rowTemplate_ = "BuildSectionViewItem";
    std::vector<BuildSectionViewItem*> items_;
    LanguageWatch language_;
};

}  // namespace Brimvale::UI
