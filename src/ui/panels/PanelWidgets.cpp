/*
 * Implements the small widgets that the larger panels fill in. Configure collects references from
 * content, and since a reference may be absent, the setters check for null before using it. Panels
 * push captions, levels and button states into the items, which write to the scene through
 * ShowText and ShowObject or after a comparison of their own. ButtonHoldable and UIProgressBar are
 * not pushed to: they poll their button or spot in Update.
 */
#include "ui/panels/PanelWidgets.h"

#include <algorithm>
#include <cmath>

#include "agents/ProgressableObjective.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/locale/Localization.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/panels/PanelTexts.h"

namespace Brimvale::UI {

void ShowText(platform::ui::Text* element, const std::string& text) {
    if (element != nullptr && element->text() != text) {
        element->SetText(text);
    }
}

void ShowObject(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// A true answer also stores the new language, so each change is reported once per watch. Every
// view therefore needs its own instance, and a caller that ignores a true answer will not get it
// again.
bool LanguageWatch::Changed(platform::Engine& engine) {
    const std::string& language = engine.Facility<platform::Localization>().language();
    if (language == shown_) {
        return false;
    }
    shown_ = language;
    return true;
}

void ProgressBar::Configure(platform::FieldReader& fields) {
    fields.Reference("background", background_);
    fields.Reference("target", target_);
    fields.Field("minWidth", minWidth_);
    fields.Field("maxWidth", maxWidth_);
    fields.Reference("leftValueText", leftValueText_);
    fields.Reference("currentValueText", currentValueText_);
    fields.Reference("rightValueText", rightValueText_);
}

// Maps the value onto the fill's width. With value 3, min 1, max 5, minWidth 0 and maxWidth 600
// the fraction is 0.5 and the fill 300 wide. An empty range counts as 0, which avoids a division
// by zero.
void ProgressBar::SetValue(float value, float min, float max, const std::string& left,
                           const std::string& current, const std::string& right) {
    // The stored fraction is not clamped: value 7 in a range of 1 to 5 leaves 1.5 for
    // currentNormalizedValue(). Only the width below is limited.
    currentNormalizedValue_ = max != min ? (value - min) / (max - min) : 0.0f;
    if (!left.empty()) {
        ShowText(leftValueText_, left);
    }
    if (!current.empty()) {
        ShowText(currentValueText_, current);
    }
    if (!right.empty()) {
        ShowText(rightValueText_, right);
    }
    if (target_ == nullptr) {
        return;
    }
    // std::clamp requires minWidth_ to be no greater than maxWidth_, so content must keep them in
    // that order.
    const float width = std::clamp(maxWidth_ * currentNormalizedValue_, minWidth_, maxWidth_);
    target_->SetSizeDelta({width, target_->sizeDelta().y});
    // A fill of zero width is hidden altogether; with a minWidth_ above zero it stays visible even
    // at the bottom of the range.
    ShowObject(&target_->gameObject(), width > 0);
}

void ProgressBar::SetCurrentValueActive(bool state) {
    if (currentValueText_ != nullptr) {
        ShowObject(&currentValueText_->gameObject(), state);
    }
}

void UpgradeViewItem::Configure(platform::FieldReader& fields) {
    fields.Reference("upgradePrice", upgradePrice_);
    fields.Reference("processingLevel", processingLevel_);
    fields.Reference("upgradeButton", upgradeButton_);
    fields.Reference("uiEffect", uiEffect_);
}

void UpgradeViewItem::SetPrice(const std::string& caption) {
    ShowText(upgradePrice_, caption);
}

void UpgradeViewItem::SetLevel(int level) {
    ShowText(processingLevel_, std::to_string(level));
}

void UpgradeViewItem::SetButtonInteractable(bool interactable) {
    if (upgradeButton_ != nullptr && upgradeButton_->interactable() != interactable) {
        upgradeButton_->SetInteractable(interactable);
    }
    // The grey effect follows the flag itself and not the button, so it is right even for an item
    // without a button.
    ShowObject(uiEffect_, !interactable);
}

void UpgradeViewItemLiftQueue::Configure(platform::FieldReader& fields) {
    // The base reads the caption, level, button and effect; without this call they would stay null
    // and the inherited setters would do nothing.
    UpgradeViewItem::Configure(fields);
    fields.Reference("progressBar", progressBar_);
}

// The left label shows the current level, not min, which affects only the fill. At level 4 between
// 0 and 10 the labels read 4 and 10 and the fill is 0.4; the middle label is passed empty and so
// keeps its text.
void UpgradeViewItemLiftQueue::UpdateProgressBar(float currentValue, float min, float max) {
    if (progressBar_ == nullptr) {
        return;
    }
    const auto& terms = gameObject().engine().Facility<platform::Localization>();
    progressBar_->SetValue(currentValue, min, max, PanelTexts::LevelEnd(terms, currentValue), {},
                           PanelTexts::LevelEnd(terms, max));
}

void UpgradeParkEntranceStandItem::Configure(platform::FieldReader& fields) {
    UpgradeViewItem::Configure(fields);
    fields.Reference("standLevel", standLevel_);
    fields.Reference("customersQueueText", customersQueueText_);
    fields.Reference("bar", bar_);
    fields.Color("low", low_);
    fields.Color("medium", medium_);
    fields.Color("high", high_);
}

void UpgradeParkEntranceStandItem::SetStandLevel(int level) {
    ShowText(standLevel_, std::to_string(level));
}

void UpgradeParkEntranceStandItem::SetCustomersQueueText(int customersInQueue,
                                                         float customersPerMin) {
    const auto& terms = gameObject().engine().Facility<platform::Localization>();
    ShowText(customersQueueText_, PanelTexts::StandQueue(terms, customersInQueue, customersPerMin));
}

void UpgradeParkEntranceStandItem::SetBarColor(int customersInQueue, float customersPerMin) {
    if (bar_ == nullptr) {
        return;
    }
    // For example, 7 waiting at 10 per minute is a ratio of 0.7, step 1, and gives the medium
    // colour.
    const int step = PanelTexts::LoadStep(customersInQueue, customersPerMin);
    const glm::vec4& color = step == 2 ? high_ : step == 1 ? medium_ : low_;
    if (bar_->color() != color) {
        bar_->SetColor(color);
    }
}

void ButtonHoldable::Awake() {
    button_ = gameObject().GetComponent<platform::ui::Button>();
    clickParticleEffect_ = gameObject().GetComponentInChildren<platform::ParticleSystem>(true);
}

// Covers the click itself; repeats made while holding play the effect from Update.
void ButtonHoldable::OnClick() {
    PlayEffect();
}

void ButtonHoldable::PlayEffect() {
    if (clickParticleEffect_ != nullptr) {
        clickParticleEffect_->Play();
    }
}

void ButtonHoldable::Update() {
    if (button_ == nullptr) {
        return;
    }
    const bool pressed = button_->pressed();
    // A hold starts only on the frame the press begins. If the button is disabled during a hold,
    // or was disabled when pressed, the pointer must be released and pressed again.
    if (pressed && !wasPressed_ && button_->IsInteractableInHierarchy()) {
        frequency_ = maxFrequency;
        // Starting the timer at 0.25 against an interval of 0.5 leaves about a quarter second
        // before the first repeat.
        time_ = 0.25f;
        isPointerDown_ = true;
    } else if (!pressed) {
        isPointerDown_ = false;
    }
    // Has to follow the test for a new press and precede the early return, or the next frame would
    // compare against a stale state.
    wasPressed_ = pressed;
    if (!button_->IsInteractableInHierarchy()) {
        isPointerDown_ = false;
    }
    if (!isPointerDown_) {
        return;
    }
    time_ += engine().time().unscaledDeltaTime;
    if (time_ > frequency_) {
        // The intervals run 0.5, 0.425, 0.361 and so on, reaching the 0.05 floor at the fifteenth
        // repeat.
        frequency_ = std::clamp(frequency_ * 0.85f, minFrequency, maxFrequency);
        button_->onClick().Invoke();
        PlayEffect();
        // Time beyond the interval is dropped, so a slow frame gives one repeat and not a burst.
        time_ = 0;
    }
}

void UIProgressBar::Configure(platform::FieldReader& fields) {
    fields.Reference("progressFill", progressFill_);
}

bool UIProgressBar::shown() const {
    return canvas_ != nullptr && canvas_->enabled();
}

// Both lookups go up the hierarchy, so the bar must sit below its canvas and its spot. The canvas
// starts off until Update finds work in progress.
void UIProgressBar::Awake() {
    canvas_ = gameObject().GetComponentInParent<platform::ui::Canvas>();
    progressable_ = gameObject().GetComponentInParent<Modules::Tessel::ProgressableObjective>();
    if (canvas_ != nullptr) {
        canvas_->SetEnabled(false);
    }
}

void UIProgressBar::Update() {
    if (canvas_ == nullptr || progressable_ == nullptr) {
        return;
    }
    const bool working = progressable_->CurrentAgent() != nullptr && progressable_->IsProgressing();
    if (!working) {
        if (canvas_->enabled()) {
            // Switches off the canvas component and not the object, so Update goes on running and
            // can show the bar again.
            canvas_->SetEnabled(false);
        }
        return;
    }
    if (!canvas_->enabled()) {
        canvas_->SetEnabled(true);
    }
    if (progressFill_ != nullptr) {
        const float max = progressable_->ProgressMaxValue();
        // Progress 3 of 4 fills 0.75; a maximum of zero or less shows an empty bar instead of
        // dividing by it.
        progressFill_->SetFillAmount(
            max > 0 ? std::clamp(progressable_->ProgressValue() / max, 0.0f, 1.0f) : 0.0f);
    }
}

}  // namespace Brimvale::UI
