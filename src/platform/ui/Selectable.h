#pragma once
// Base of the controls the pointer presses (buttons, toggles): interactable or not, with a
// look for each state. The chunky look: a face that sits `lipHeight` above its darker lip and
// drops onto it while pressed, then punches back (0.92 -> 1 in 0.15 s) on release; under the
// engine's reduced motion the face still drops but the control keeps its size.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Ref.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class Graphic;
class RectTransform;

enum class SelectableState : uint8_t { Normal, Pressed, Disabled };

// What else a click of the control on the same object does (its sound, its vibration): every
// enabled component there that implements this hears the click before the control acts on it,
// so it still hears it when the action hides the control.
class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnClick() = 0;
};

class Selectable : public UiComponent {
public:
    void Configure(FieldReader& fields) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    SelectableState state() const;
    // Interactable itself and inside groups that all are.
    bool IsInteractableInHierarchy() const;

    // The pointer router's side.
    void OnPointerDown();
    void OnPointerUp(bool inside);
    void OnPointerCancel() { OnPointerUp(false); }
    bool pressed() const { return pressed_; }

protected:
    void Start() override;
    void OnDisable() override;
    virtual void OnClick() = 0;
    void ApplyState();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Graphic* targetGraphic_ = nullptr;
    RectTransform* face_ = nullptr;
    float lipHeight_ = 0.0f;
    glm::vec4 normalColor_{1.0f};
    glm::vec4 pressedColor_{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 disabledColor_{0.62f, 0.62f, 0.66f, 1.0f};
    bool punch_ = true;
    glm::vec2 faceRest_{0.0f};
    bool faceRestKnown_ = false;
};

}  // namespace platform::ui
