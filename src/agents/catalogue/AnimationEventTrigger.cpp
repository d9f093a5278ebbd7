/*
 * Stores the name of the latest animation event, overwriting the one before.
 */
#include "agents/catalogue/AnimationEventTrigger.h"

void AnimationEventTrigger::AnimationEvent(std::string_view eventName) {
    lastInvokedEventName_ = eventName;
}
