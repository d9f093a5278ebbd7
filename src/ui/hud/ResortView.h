#pragma once
// The resorts panel: one page per resort with a row of page dots; each page shows the resort's
// picture, name, description and profit multiplier, labels it current, next or left behind,
// and - on the page after the current resort - offers the move there for its price. The move
// itself is a flow-action sequence the buy button plays (it closes the panel and changes the
// resort); the panel takes no money.
//
// Content ("ResortView", a BaseView): "resortPreviewImage" (Image), "imageTextContainer"
// (Image), "imageText", "resortName", "resortDescription" (LocalizedTexts), "resortProfitValue",
// "buyPrice" (Texts), "dotTemplate" (template name of a GroupCircle), "circleContent" (the dots'
// parent), "buyButton" (Button), "uiEffect" (the grey cover shown while the button cannot be
// pressed), "previousButton", "nextButton" (objects), "changeLevelTweenSequencer"
// (FlowActionsSequencer), "soldColor", "currentColor", "nextColor". Buttons call
// "OnButtonBuy", "SelectNext", "SelectPrevious".
//
// Content ("GroupCircle"): "image", "defaultColor", "selectedColor".

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace platform::ui

namespace TesselModules::FlowActions {
class FlowActionsSequencer;
}

namespace Brimvale::Data {
class LevelData;
}

namespace Brimvale::UI {

class GroupCircle final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void SetAsSelected();
    void SetAsDeselected();
    bool IsSelected() const { return selected_; }

private:
    platform::ui::Image* image_ = nullptr;
    glm::vec4 defaultColor_{1.0f, 1.0f, 1.0f, 0.4f};
    glm::vec4 selectedColor_{1.0f};
    bool selected_ = false;
};

class ResortView final : public BaseView {
public:
    ResortView();
    void Configure(platform::FieldReader& fields) override;

    void OnButtonBuy();
    void SelectNext() { Select(currentSelectedResortIndex_ + 1); }
    void SelectPrevious() { Select(currentSelectedResortIndex_ - 1); }
    // The player's way to the next resort: opens the panel on the next resort and presses its
    // buy button. False when the button cannot be pressed (last resort, too little money).
    bool MoveToNextResort();

    int currentSelectedResortIndex() const { return currentSelectedResortIndex_; }
    const Data::LevelData* selectedLevelData() const { return selectedLevelData_; }
    const std::vector<GroupCircle*>& circleList() const { return circleList_; }
    bool CanBuy() const;

protected:
    void Start() override;
    void OnBeforeShowing() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void CreateDots();
    void Select(int index);
    void Refresh();
    void RefreshButtons(int current, int selected);
    void RefreshLabel(int current, int selected);

    platform::ui::Image* resortPreviewImage_ = nullptr;
    platform::ui::Image* imageTextContainer_ = nullptr;
    platform::ui::LocalizedText* imageText_ = nullptr;
    platform::ui::LocalizedText* resortName_ = nullptr;
    platform::ui::LocalizedText* resortDescription_ = nullptr;
    platform::ui::Text* resortProfitValue_ = nullptr;
    platform::ui::Text* buyPrice_ = nullptr;
    std::string dotTemplate_;
    platform::Transform* circleContent_ = nullptr;
    platform::ui::Button* buyButton_ = nullptr;
    platform::GameObject* uiEffect_ = nullptr;
    platform::GameObject* previousButton_ = nullptr;
    platform::GameObject* nextButton_ = nullptr;
    TesselModules::FlowActions::FlowActionsSequencer* changeLevelTweenSequencer_ = nullptr;
    glm::vec4 soldColor_{0.45f, 0.42f, 0.5f, 1.0f};
    glm::vec4 currentColor_{0.24f, 0.78f, 0.35f, 1.0f};
    glm::vec4 nextColor_{0.96f, 0.59f, 0.16f, 1.0f};

    std::vector<GroupCircle*> circleList_;
    int currentSelectedResortIndex_ = 0;
    int previousSelectedResortIndex_ = -1;
    const Data::LevelData* selectedLevelData_ = nullptr;
};

}  // namespace Brimvale::UI
