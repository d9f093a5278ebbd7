/*
 * Shows one resort of the level list at a time and lets the player buy the one right after the
 * current. Select moves the selection, and Refresh redraws the whole panel from the selected index
 * and its level data. CanBuy is the one gate for a purchase: it sets the button's state and is
 * asked again when the button is tapped. The change of resort itself is left to the sequencer that
 * OnButtonBuy plays. The page dots stand in the order of the levels, so one index serves both.
 */
#include "ui/hud/ResortView.h"

#include <algorithm>

#include "core/EventsController.h"
#include "core/Extensions.h"
#include "core/SceneEvent.h"
#include "data/LevelData.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "platform/locale/Localization.h"
#include "platform/locale/TermKey.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tutorial/flow/FlowActionsSequencer.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Utils::Extensions;

const platform::TermKey kUpgradeTerm{"Upgrade"};
const platform::TermKey kCurrentTerm{"ResortViewCurrent"};
const platform::TermKey kNextTerm{"ResortViewNext"};
const platform::TermKey kOldTerm{"ResortViewOld"};

// Refresh runs on several events, so only a real change reaches SetActive; a null object is one
// the content left out.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

int CurrentIndex(const LevelController& levels) {
    return levels.GetIndexOfLevelData(levels.CurrentLevelData());
}

}  // namespace

void GroupCircle::Configure(platform::FieldReader& fields) {
    fields.Reference("image", image_);
    fields.Color("defaultColor", defaultColor_);
    fields.Color("selectedColor", selectedColor_);
}

void GroupCircle::SetAsSelected() {
    selected_ = true;
    if (image_ != nullptr) {
        image_->SetColor(selectedColor_);
    }
}

void GroupCircle::SetAsDeselected() {
    selected_ = false;
    if (image_ != nullptr) {
        image_->SetColor(defaultColor_);
    }
}

ResortView::ResortView() {
    AddCall("OnButtonBuy", &ResortView::OnButtonBuy);
    AddCall("SelectNext", &ResortView::SelectNext);
    AddCall("SelectPrevious", &ResortView::SelectPrevious);
}

void ResortView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("resortPreviewImage", resortPreviewImage_);
    fields.Reference("imageTextContainer", imageTextContainer_);
    fields.Reference("imageText", imageText_);
    fields.Reference("resortName", resortName_);
    fields.Reference("resortDescription", resortDescription_);
    fields.Reference("resortProfitValue", resortProfitValue_);
    fields.Reference("buyPrice", buyPrice_);
    fields.Field("dotTemplate", dotTemplate_);
    fields.Reference("circleContent", circleContent_);
    fields.Reference("buyButton", buyButton_);
    fields.Reference("uiEffect", uiEffect_);
    fields.Reference("previousButton", previousButton_);
    fields.Reference("nextButton", nextButton_);
    fields.Reference("changeLevelTweenSequencer", changeLevelTweenSequencer_);
    fields.Color("soldColor", soldColor_);
    fields.Color("currentColor", currentColor_);
    fields.Color("nextColor", nextColor_);
}

void ResortView::Start() {
    // The dots come first so that they are there for whatever BaseView::Start sets off.
    CreateDots();
    BaseView::Start();
}

void ResortView::CreateDots() {
    const LevelController* levels = LevelController::Instance();
    // A filled list makes further calls harmless. OnBeforeShowing calls again, which makes up for
    // a Start that ran before the level controller was there.
    if (levels == nullptr || circleContent_ == nullptr || !circleList_.empty()) {
        return;
    }
    for (int i = 0; i < levels->TotalLevelsCount(); ++i) {
        platform::GameObject* dot = engine().Instantiate(dotTemplate_, circleContent_);
        GroupCircle* circle = dot != nullptr ? dot->GetComponent<GroupCircle>() : nullptr;
        // Stopping keeps each dot's place equal to its level's index; skipping one dot would shift
        // all that follow.
        if (circle == nullptr) {
            break;
        }
        circleList_.push_back(circle);
    }
}

void ResortView::OnBeforeShowing() {
    const LevelController* levels = LevelController::Instance();
    if (levels == nullptr) {
        return;
    }
    CreateDots();
    currentSelectedResortIndex_ = CurrentIndex(*levels);
    // -1 stands for no earlier selection, so Refresh has no dot to clear. All dots are cleared
    // below instead, which removes what the last showing left lit.
    previousSelectedResortIndex_ = -1;
    selectedLevelData_ = levels->CurrentLevelData();
    for (GroupCircle* circle : circleList_) {
        circle->SetAsDeselected();
    }
    Refresh();
    SelectNext();
}

void ResortView::OnShow() {
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &ResortView::Refresh);
    // The price caption is composed here, so a change of language composes it again.
    engine().Facility<platform::Localization>().AddListener(this, [this] { Refresh(); });
}

void ResortView::OnHide() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &ResortView::Refresh);
    engine().Facility<platform::Localization>().RemoveListener(this);
}

void ResortView::OnDestroy() {
    // The listener's callback holds this, so it must not outlive the view, even when the view is
    // destroyed while shown.
    engine().Facility<platform::Localization>().RemoveListener(this);
}

void ResortView::Select(int index) {
    const LevelController* levels = LevelController::Instance();
    if (levels == nullptr) {
        return;
    }
    const int last =
        static_cast<int>(circleList_.empty() ? levels->TotalLevelsCount() : circleList_.size()) - 1;
    previousSelectedResortIndex_ = currentSelectedResortIndex_;
    // With 5 dots last is 4, so index 7 becomes 4 and -1 becomes 0. With no dots and no levels
    // last is -1, and the inner max keeps the upper bound from falling below the lower, which
    // std::clamp does not allow.
    currentSelectedResortIndex_ = std::clamp(index, 0, std::max(0, last));
    selectedLevelData_ = levels->GetLevelDataByIndex(currentSelectedResortIndex_);
    Refresh();
}

bool ResortView::CanBuy() const {
    const LevelController* levels = LevelController::Instance();
    const GameController* wallet = GameController::Instance();
    // A move under way is not started again (a second tap would change the resort twice).
    const bool moving = changeLevelTweenSequencer_ != nullptr &&
                        changeLevelTweenSequencer_->RoutineHandle().IsRunning();
    // Resorts are bought strictly in order: with the current one at index 2, only index 3 passes,
    // however much money there is.
    return !moving && levels != nullptr && wallet != nullptr && selectedLevelData_ != nullptr &&
           currentSelectedResortIndex_ == CurrentIndex(*levels) + 1 &&
           wallet->HasMoney(selectedLevelData_->upgradePrice);
}

void ResortView::Refresh() {
    const LevelController* levels = LevelController::Instance();
    // Nothing is drawn until a resort has been selected, since everything below reads its data.
    if (levels == nullptr || selectedLevelData_ == nullptr) {
        return;
    }
    const int current = CurrentIndex(*levels);
    const int selected = currentSelectedResortIndex_;
    const Data::LevelData& resort = *selectedLevelData_;
    RefreshButtons(current, selected);
    if (buyPrice_ != nullptr) {
        const auto& terms = engine().Facility<platform::Localization>();
        buyPrice_->SetText(terms.Get(kUpgradeTerm.term()) + "<br>" +
                           Extensions::ToMoneyString(resort.upgradePrice, 1.0f, false));
    }
    if (resortPreviewImage_ != nullptr) {
        resortPreviewImage_->SetSprite(resort.imageSprite);
    }
    RefreshLabel(current, selected);
    if (resortName_ != nullptr) {
        resortName_->SetTerm(resort.levelName);
    }
    if (resortDescription_ != nullptr) {
        resortDescription_->SetTerm(resort.levelDescription);
    }
    if (resortProfitValue_ != nullptr) {
        resortProfitValue_->SetText(
            "<sprite=0> x" +
            Extensions::ToGoodString(resort.GetRemoteProfitBonusMultiplier(), false));
    }
    // The lookup is asked for -1 at the first resort and for one past the end at the last; a null
    // answer hides that arrow.
    SetShown(previousButton_, levels->GetLevelDataByIndex(selected - 1) != nullptr);
    SetShown(nextButton_, levels->GetLevelDataByIndex(selected + 1) != nullptr);
    const auto dots = static_cast<int>(circleList_.size());
    if (selected >= 0 && selected < dots) {
        circleList_[selected]->SetAsSelected();
    }
    // Select at either end of the list can leave previous equal to selected. Clearing that dot
    // would put out the one just lit.
    if (previousSelectedResortIndex_ != -1 && previousSelectedResortIndex_ != selected &&
        previousSelectedResortIndex_ < dots) {
        circleList_[previousSelectedResortIndex_]->SetAsDeselected();
    }
}

void ResortView::RefreshButtons(int current, int selected) {
    if (buyButton_ == nullptr) {
        return;
    }
    // The button shows for every resort after the current one, but CanBuy enables it for the next
    // one alone. With the current at 2, index 4 shows a button that can't be pressed.
    SetShown(&buyButton_->gameObject(), current < selected);
    const bool interactable = CanBuy();
    buyButton_->SetInteractable(interactable);
    // The effect goes the opposite way to the button: it is on while the purchase is not possible.
    SetShown(uiEffect_, !interactable);
}

void ResortView::RefreshLabel(int current, int selected) {
    // Text and tint are chosen by the same comparisons and have to stay in step. With the current
    // resort at 2, index 1 is old, 2 is current, and 3 or higher is next.
    const platform::TermKey& term = selected == current  ? kCurrentTerm
                                    : selected > current ? kNextTerm
                                                         : kOldTerm;
    const glm::vec4& tint = selected == current  ? currentColor_
                            : selected > current ? nextColor_
                                                 : soldColor_;
    if (imageTextContainer_ != nullptr) {
        imageTextContainer_->SetColor(tint);
    }
    if (imageText_ != nullptr) {
        imageText_->SetTerm(std::string(term.term()));
    }
}

void ResortView::OnButtonBuy() {
    // The button's state dates from the last Refresh, while the money or a running move may have
    // changed since, so CanBuy is asked again.
    if (changeLevelTweenSequencer_ != nullptr && CanBuy()) {
        changeLevelTweenSequencer_->Play();
    }
}

// Opens the panel if needed, selects the resort after the current one whatever was selected
// before, and starts the purchase. The result is true only when the sequencer was told to play.
bool ResortView::MoveToNextResort() {
    if (!IsVisible()) {
        if (auto* views = Controllers::Project::CanvasController::Instance()) {
            views->ChangeViewTo<ResortView>();
        }
    }
    const LevelController* levels = LevelController::Instance();
    if (levels != nullptr) {
        // Done after the view is opened, so this choice replaces the one made on showing. In the
        // last of 5 resorts Select(5) is clamped to 4, CanBuy expects 5, and the method returns
        // false.
        Select(CurrentIndex(*levels) + 1);
    }
    // Both conditions are tested here because OnButtonBuy returns nothing and would pass over a
    // refusal in silence.
    if (changeLevelTweenSequencer_ == nullptr || !CanBuy()) {
        return false;
    }
    OnButtonBuy();
    return true;
}

}  // namespace Brimvale::UI
