/*
 * Turns pointer presses into clicks and keeps a control's look in step with its state. The state
 * is derived on request from the control's own flag, its enclosing groups and the pressed flag;
 * ApplyState turns it into a tint and a face position, so code that changes a flag calls it
 * afterwards. A click comes from a press and a release in that order, and Toggle adds an on/off
 * value with its own graphic and event.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

constexpr float kPressedScale = 0.92f;
constexpr float kPunchSeconds = 0.15f;

}  // namespace

void Selectable::Configure(FieldReader& fields) {
    fields.Field("interactable", interactable_);
    fields.Reference("targetGraphic", targetGraphic_);
    fields.Reference("face", face_);
    fields.Field("lipHeight", lipHeight_);
    fields.Color("normalColor", normalColor_);
    fields.Color("pressedColor", pressedColor_);
    fields.Color("disabledColor", disabledColor_);
    fields.Field("punch", punch_);
}

void Selectable::Start() {
    if (targetGraphic_ == nullptr) {
        targetGraphic_ = gameObject().GetComponent<Graphic>();
    }
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared before ApplyState so that the control is drawn unpressed, and so that a release
    // arriving later finds no press and cannot click.
    pressed_ = false;
    ApplyState();
    UiComponent::OnDisable();
}

void Selectable::SetInteractable(bool value) {
    if (value != interactable_) {
        interactable_ = value;
        if (!value) {
            pressed_ = false;
        }
        ApplyState();
    }
}

SelectableState Selectable::state() const {
    if (!IsInteractableInHierarchy()) {
        return SelectableState::Disabled;
    }
    return pressed_ ? SelectableState::Pressed : SelectableState::Normal;
}

bool Selectable::IsInteractableInHierarchy() const {
    if (!interactable_) {
        return false;
    }
    // The walk starts at the control's own object and goes up to the root, so one enabled group
    // that is not interactable blocks everything below it, whatever the groups in between say.
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable()) {
                return false;
            }
        }
    }
    return true;
}

void Selectable::OnPointerDown() {
    if (!IsInteractableInHierarchy()) {
        return;
    }
    pressed_ = true;
    ApplyState();
    if (punch_ && !engine().reducedMotion()) {
        transform().SetLocalScale(glm::vec3(kPressedScale, kPressedScale, 1.0f));
    }
}

void Selectable::OnPointerUp(bool inside) {
    // Without an accepted press there is nothing to release. This also covers a control that was
    // disabled or made non-interactable while held, because both clear the flag.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    ApplyState();
    if (punch_) {
        TweenSystem* tweens = engine().reducedMotion() ? nullptr : TweenSystem::Of(engine());
        if (tweens != nullptr) {
            tweens->Scale(transform(), glm::vec3(1.0f), kPunchSeconds)
                .SetEase(Ease::OutBack)
                .SetUpdate(true);
        } else {
            transform().SetLocalScale(glm::vec3(1.0f));
        }
    }
    // Asked again here because a group may have been switched off between press and release.
    if (inside && IsInteractableInHierarchy()) {
        for (IClickHandler* handler : gameObject().GetComponents<IClickHandler>()) {
            // A handler that is not a Component has no enabled flag to check, so it is called
            // regardless.
            const auto* component = dynamic_cast<const Component*>(handler);
            if (component == nullptr || component->enabled()) {
                handler->OnClick();
            }
        }
        OnClick();
    }
}

void Selectable::ApplyState() {
    const SelectableState now = state();
    if (targetGraphic_ != nullptr) {
        targetGraphic_->SetTint(now == SelectableState::Disabled  ? disabledColor_
                                : now == SelectableState::Pressed ? pressedColor_
                                                                  : normalColor_);
    }
    if (face_ != nullptr && lipHeight_ > 0.0f) {
        // The rest position is read once, before the face is first moved. Reading it again while
        // pressed would take the lowered place for the rest and let the face sink further with
        // each press.
        if (!faceRestKnown_) {
            faceRest_ = face_->anchoredPosition();
            faceRestKnown_ = true;
        }
        // The lip shows below the face; pressing pushes the face down onto it.
        face_->SetAnchoredPosition(
            faceRest_ + glm::vec2(0.0f, now == SelectableState::Pressed ? lipHeight_ : 0.0f));
    }
}

void Button::Configure(FieldReader& fields) {
    Selectable::Configure(fields);
    onClick_.Configure(fields, "onClick");
}

void Toggle::Configure(FieldReader& fields) {
    Selectable::Configure(fields);
    fields.Field("isOn", isOn_);
    fields.Reference("graphic", graphic_);
    onValueChanged_.Configure(fields, "onValueChanged");
}

void Toggle::Start() {
    Selectable::Start();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) {
        return;
    }
    // Value and graphic change before the event, so a listener already sees the new state, and one
    // that sets the same value again returns early instead of looping.
    isOn_ = value;
    ShowGraphic();
    onValueChanged_.Invoke();
}

void Toggle::ShowGraphic() {
    if (graphic_ != nullptr) {
        graphic_->SetEnabled(isOn_);
    }
}

}  // namespace platform::ui
