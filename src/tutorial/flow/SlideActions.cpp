/*
 * Slides panels in from the left and out again by tweening their anchored position. Awake records
 * the authored layout as the resting place, so it has to run before a slide moves anything.
 * DoShowUI runs its DoShowPartialUI parts in order, resetting them all before the first one
 * starts, while DoHideUI moves a single panel away and clears its dimmer. Where there is no tween
 * system to use, the end of the slide is taken as reached at once.
 */
#include "tutorial/flow/SlideActions.h"

#include "platform/display/Screen.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace TesselModules::FlowActions {
namespace {

// The screen's width in the units the element's canvas uses (its pixels on the reference
// screen), so a part starts just off screen whatever the window's size.
float ScreenWidthInCanvasUnits(const platform::ui::RectTransform& rect) {
    const auto& screen = rect.engine().Facility<platform::Screen>();
    const glm::vec2 pixels(screen.width(), screen.height());
    const platform::ui::Canvas* canvas = rect.RootCanvas();
    if (canvas == nullptr || canvas->renderMode() != platform::ui::RenderMode::ScreenSpace) {
        return pixels.x;
    }
    // With a scale factor of 1.5 a window 1920 pixels wide is 1280 canvas units wide.
    return pixels.x / canvas->ScaleFactorFor(pixels);
}

// What slides a panel; none under reduced motion, where panels appear and leave at once.
platform::TweenSystem* SlideTweens(const platform::Engine& engine) {
    return engine.reducedMotion() ? nullptr : platform::TweenSystem::Of(engine);
}

}  // namespace

void DoShowPartialUI::Configure(platform::FieldReader& fields) {
    fields.Reference("targetRect", targetRect_);
    fields.Field("waitForNextTime", waitForNextTime_);
    fields.Field("duration", duration_);
    platform::ReadEase(fields, "ease", ease_);
}

void DoShowPartialUI::Awake() {
    if (targetRect_ != nullptr) {
        toValue_ = targetRect_->anchoredPosition();
        // A part resting at x = 40 on a canvas 1280 units wide starts at -1240. The width is read
        // once here, so a later change of window size does not alter the start.
        fromValue_ = toValue_ - glm::vec2(ScreenWidthInCanvasUnits(*targetRect_), 0.0f);
    }
}

void DoShowPartialUI::ResetAction() {
    BaseFlowAction::ResetAction();
    // Killed before the part is moved, as a running tween would write its own position over the
    // reset one.
    anchorPosTween_.Kill();
    // A hidden part is not slid in, so it must not be moved out either: shown later, it would
    // sit off screen.
    if (targetRect_ != nullptr && targetRect_->gameObject().activeInHierarchy()) {
        targetRect_->SetAnchoredPosition(fromValue_);
    }
}

platform::Routine DoShowPartialUI::GetActionEnumerator() {
    // A part that is hidden stays where it is.
    if (targetRect_ == nullptr || !targetRect_->gameObject().activeInHierarchy()) {
        co_return;
    }
    ResetAction();
    platform::TweenSystem* tweens = SlideTweens(engine());
    if (tweens == nullptr) {
        targetRect_->SetAnchoredPosition(toValue_);
        co_return;
    }
    anchorPosTween_ = tweens->AnchorPos(*targetRect_, toValue_, duration_).SetEase(ease_);
    // Waits for the gap to the next part, not for the slide. With a gap of 0.1 s and a duration of
    // 0.3 s the next part starts while this one is still moving.
    co_await platform::WaitForSeconds(waitForNextTime_);
}

void DoShowUI::Configure(platform::FieldReader& fields) {
    BaseWaitFlowAction::Configure(fields);
    fields.References("actions", actions_);
    fields.Reference("targetRect", targetRect_);
    // Remembers whether content gave a position, since the value alone cannot tell a given zero
    // from a missing field. Awake reads the layout only when it is missing.
    baseGiven_ = fields.Has("baseAnchoredPosition");
    fields.Field("baseAnchoredPosition", baseAnchoredPosition_);
    onCompleted_.Configure(fields, "onCompleted");
}

void DoShowUI::Awake() {
    if (!baseGiven_ && targetRect_ != nullptr) {
        baseAnchoredPosition_ = targetRect_->anchoredPosition();
    }
}

void DoShowUI::ResetAction() {
    BaseWaitFlowAction::ResetAction();
    for (DoShowPartialUI* part : actions_) {
        if (part != nullptr) {
            part->ResetAction();
        }
    }
    if (targetRect_ != nullptr) {
        targetRect_->SetAnchoredPosition(baseAnchoredPosition_);
    }
}

platform::Routine DoShowUI::GetActionEnumerator() {
    // Moves all visible parts out before the first slides in; otherwise later parts would be seen
    // at rest until their turn.
    ResetAction();
    for (DoShowPartialUI* part : actions_) {
        if (part != nullptr) {
            co_await part->GetActionEnumerator();
        }
    }
    // Comes after the last part's gap time, which may be before its slide has ended.
    onCompleted_.Invoke();
    co_await platform::NextFrame();
}

void DoHideUI::Configure(platform::FieldReader& fields) {
    fields.Reference("targetRect", targetRect_);
    fields.Reference("backgroundImage", backgroundImage_);
    fields.Field("waitForNextTime", waitForNextTime_);
    fields.Field("duration", duration_);
    platform::ReadEase(fields, "ease", ease_);
    onCompleted_.Configure(fields, "onCompleted");
}

void DoHideUI::Awake() {
    if (targetRect_ != nullptr) {
        // For hiding, toValue_ is the resting place and fromValue_ the place off to the left, so
        // the slide runs from toValue_ to fromValue_.
        toValue_ = targetRect_->anchoredPosition();
        fromValue_ = toValue_ - glm::vec2(kHideDistance, 0.0f);
    }
    if (backgroundImage_ != nullptr) {
        backgroundAlpha_ = backgroundImage_->color().a;
    }
}

// Puts the panel back at rest and the dimmer back to its recorded alpha, so a hide that is
// interrupted and played again starts from the full picture.
void DoHideUI::ResetAction() {
    BaseFlowAction::ResetAction();
    anchorPosTween_.Kill();
    backgroundTween_.Kill();
    if (targetRect_ != nullptr) {
        targetRect_->SetAnchoredPosition(toValue_);
    }
    if (backgroundImage_ != nullptr) {
        glm::vec4 color = backgroundImage_->color();
        color.a = backgroundAlpha_;
        backgroundImage_->SetColor(color);
    }
}

platform::Routine DoHideUI::GetActionEnumerator() {
    ResetAction();
    // Shared by the tweened and the immediate way out, so listeners are told in both cases. It
    // uses this action's members, which must still exist when the tween completes.
    auto finished = [this] {
        onCompleted_.Invoke();
        if (completion_) {
            completion_();
        }
        // The panel is gone now: its dimmer is ready at full strength for the next show.
        if (backgroundImage_ != nullptr) {
            // The dimmer's tween has the same duration and may have a step left, which would
            // overwrite the alpha restored below.
            backgroundTween_.Kill();
            glm::vec4 color = backgroundImage_->color();
            color.a = backgroundAlpha_;
            backgroundImage_->SetColor(color);
        }
    };
    platform::TweenSystem* tweens = SlideTweens(engine());
    if (targetRect_ == nullptr || tweens == nullptr) {
        finished();
        co_return;
    }
    anchorPosTween_ = tweens->AnchorPos(*targetRect_, fromValue_, duration_)
                          .SetEase(ease_)
                          .SetLink(*this)
                          .OnComplete(finished);
    if (backgroundImage_ != nullptr) {
        // The dimmed scene behind the panel brightens as it leaves.
        platform::ui::Image* image = backgroundImage_;
        backgroundTween_ = tweens
                               ->Value(backgroundAlpha_, 0.0f, duration_,
                                       [image](float alpha) {
                                           // Reads the colour afresh at each step and replaces
                                           // only its alpha, so a tint changed meanwhile is kept.
                                           glm::vec4 color = image->color();
                                           color.a = alpha;
                                           image->SetColor(color);
                                       })
                               .SetLink(*backgroundImage_);
    }
    // Only sets when the sequence goes on. The completion callbacks hang on the position tween and
    // can come before or after this.
    co_await platform::WaitForSeconds(waitForNextTime_);
}

}  // namespace TesselModules::FlowActions
