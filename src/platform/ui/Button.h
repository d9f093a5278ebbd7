#pragma once
// A button: a click fires when a press is released over it while it is interactable.
//
//   {"type": "Button", "targetGraphic": "yesFace", "face": "yesFace", "lipHeight": 12,
//    "onClick": [{"target": "exitView", "method": "OnButtonYes"}]}

#include "platform/scene/CallList.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button final : public Selectable {
public:
    void Configure(FieldReader& fields) override;
    CallList& onClick() { return onClick_; }

protected:
    void OnClick() override { onClick_.Invoke(); }

private:
    CallList onClick_;
};

// A switch that flips on each click, showing its `graphic` while on.
class Toggle final : public Selectable {
public:
    void Configure(FieldReader& fields) override;
    bool isOn() const { return isOn_; }
    // Calls onValueChanged when the value changes.
    void SetIsOn(bool value);
    CallList& onValueChanged() { return onValueChanged_; }

protected:
    void Start() override;
    void OnClick() override { SetIsOn(!isOn_); }

private:
    void ShowGraphic();
    bool isOn_ = false;
    Graphic* graphic_ = nullptr;
    CallList onValueChanged_;
};

}  // namespace platform::ui
