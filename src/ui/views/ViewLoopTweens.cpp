#include "ui/views/ViewLoopTweens.h"

#include "platform/random/Random.h"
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
    if (duration_ <= 0.0f || tweens == nullptr) {
        return;
    }
    tween_ = tweens->PunchScale(transform(), glm::vec3(punch_), duration_, 1, 1.0f)
                 .SetEase(ease_)
                 .SetLoops(-1)
                 .SetDelay(platform::Random::Shared().Range(0.1f, 0.5f));
}

void UITransitionEffectAnimation::Start() {
    auto* effect = gameObject().GetComponent<platform::ui::UITransitionEffect>();
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (effect == nullptr || tweens == nullptr) {
        return;
    }
    tween_ = tweens
                 ->To([effect] { return effect->effectFactor(); },
                      [effect](float value) { effect->SetEffectFactor(value); }, 1.0f, 1.0f)
                 .SetLoops(-1, platform::LoopType::Yoyo)
                 .SetLink(*effect);
}

}  // namespace Brimvale::UI
