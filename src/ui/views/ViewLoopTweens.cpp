/*
 * Starts endless tweens on the object's position, scale or transition effect. Each Start fetches
 * what it needs and quietly starts nothing when that is missing. The handle goes into the base
 * class's tween_, which Rewind and Restart act on.
 */
#include "ui/views/ViewLoopTweens.h"

#include <cstdint>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brimvale::UI {

void RightViewTween::Configure(platform::FieldReader& fields) {
    fields.Field("endValue", endValue_);
    fields.Field("duration", duration_);
    platform::ReadEase(fields, "ease", ease_);
}

void RightViewTween::Start() {
    auto* rect = gameObject().GetComponent<platform::ui::RectTransform>();
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (rect == nullptr || tweens == nullptr) {
        return;
    }
    tween_ = tweens
                 ->To([rect] { return rect->anchoredPosition().x; },
                      [rect](float x) {
                          // Only x is driven; y is read anew at each step, so a change of y made
                          // elsewhere is kept.
                          rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                      },
                      endValue_, duration_)
                 .SetEase(ease_)
                 .SetLoops(-1, platform::LoopType::Yoyo)
                 .SetLink(*rect);
}

void ScaleTween::Configure(platform::FieldReader& fields) {
    fields.Field("punch", punch_);
    fields.Field("duration", duration_);
    platform::ReadEase(fields, "ease", ease_);
}

void ScaleTween::Start() {
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    // duration_ is 0 unless the fields set it, so a ScaleTween without a duration stays still.
    if (duration_ <= 0.0f || tweens == nullptr) {
        return;
    }
    // The first delay differs per object, from the object itself: presentation must not draw
    // from the game's seeded random stream, or a panel's looks would change what clients do.
    const uint64_t mixed = gameObject().instanceId() * 0x9E3779B97F4A7C15ull;
    // The product wraps at 64 bits and the shift keeps its top 24 bits, which a float holds
    // exactly, so spread lies in [0, 1). For instanceId 1 those bits are 10368889, which gives a
    // spread of about 0.618 and a first delay of about 0.35 s.
    const float spread = static_cast<float>(mixed >> 40) / static_cast<float>(1ull << 24);
    tween_ = tweens->PunchScale(transform(), glm::vec3(punch_), duration_, 1, 1.0f)
                 .SetEase(ease_)
                 .SetLoops(-1)
                 .SetDelay(0.1f + 0.4f * spread);
}

void UITransitionEffectAnimation::Start() {
    auto* effect = gameObject().GetComponent<platform::ui::UITransitionEffect>();
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (effect == nullptr || tweens == nullptr) {
        return;
    }
    // The lambdas hold a bare pointer to the effect, so the tween is linked to it and must not
    // outlive it.
    tween_ = tweens
                 ->To([effect] { return effect->effectFactor(); },
                      [effect](float value) { effect->SetEffectFactor(value); }, 1.0f, 1.0f)
                 .SetLoops(-1, platform::LoopType::Yoyo)
                 .SetLink(*effect);
}

}  // namespace Brimvale::UI
