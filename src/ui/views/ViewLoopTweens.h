#pragma once
// Decorative loops a view's pieces carry; they start when their object starts.
//
//   {"type": "RightViewTween", "endValue": 40, "duration": 0.8, "ease": "InOutSine"}
//   {"type": "ScaleTween", "punch": 0.1, "duration": 1.2, "ease": "OutQuad"}
//   {"type": "UITransitionEffectAnimation"}

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brimvale::UI {

// A loop that plays for ever once started.
class LoopTween : public platform::Component {
public:
    // Back to the start, paused; or played again from the start.
    void Rewind() { tween_.Rewind(); }
    void Restart() { tween_.Restart(); }
    const platform::Tween& tween() const { return tween_; }

protected:
    platform::Tween tween_;
};

// Swings the element's horizontal position to `endValue` and back, for ever.
class RightViewTween final : public LoopTween {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Start() override;

private:
    float endValue_ = 0.0f;
    float duration_ = 1.0f;
    platform::Ease ease_ = platform::Ease::InOutSine;
};

// Punches the element's scale by `punch` every `duration` seconds, each element starting at
// its own moment (0.1 to 0.5 s in) so that a row of them does not pulse in step.
class ScaleTween final : public LoopTween {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Start() override;

private:
    float punch_ = 0.1f;
    float duration_ = 0.0f;
    platform::Ease ease_ = platform::Ease::OutQuad;
};

// Sweeps the transition effect on the same object to full and back, for ever.
class UITransitionEffectAnimation final : public LoopTween {
protected:
    void Start() override;
};

}  // namespace Brimvale::UI
