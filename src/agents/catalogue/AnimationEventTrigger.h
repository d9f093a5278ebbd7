#pragma once
// Remembers the last animation event of its model's clips, so that actions can wait for an
// authored moment of an animation ("throw", "land").
//
// Content ("AnimationEventTrigger"): no fields; put it on the object of the Animator whose
// state events it should hear.

#include <string>
#include <string_view>

#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/scene/Component.h"

class AnimationEventTrigger : public platform::Component, public platform::IAnimationEventReceiver {
public:
    // Empty while none has come since the last reset.
    const std::string& LastInvokedAnimationEventName() const { return lastInvokedEventName_; }
    void AnimationEvent(std::string_view eventName);
    void ResetLastInvokedEventName() { lastInvokedEventName_.clear(); }

    void OnAnimationEvent(std::string_view name) override { AnimationEvent(name); }

private:
    std::string lastInvokedEventName_;
};
