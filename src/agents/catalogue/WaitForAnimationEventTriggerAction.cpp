/*
 * Waits for a named animation event by watching the last name its trigger recorded; WaitForEvent
 * is static so that the client variant can share it.
 */
#include "agents/catalogue/WaitForAnimationEventTriggerAction.h"

#include "agents/catalogue/AnimationEventTrigger.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

void WaitForAnimationEventTriggerAction::Configure(platform::FieldReader& fields) {
    fields.Reference("animationEventTrigger", animationEventTrigger_);
    fields.Field("eventName", eventName_);
}

platform::Routine WaitForAnimationEventTriggerAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return WaitForEvent(animationEventTrigger_, eventName_);
}

platform::Routine WaitForAnimationEventTriggerAction::WaitForEvent(
    platform::Ref<AnimationEventTrigger> trigger, std::string eventName) {
    if (!trigger) {
        co_await platform::NextFrame();
        co_return;
    }
    // Cleared before waiting, or the same event heard earlier would end the wait at once.
    trigger->ResetLastInvokedEventName();
    platform::WaitUntil heard([trigger, eventName] {
        // A trigger destroyed during the wait also ends it.
        return !trigger || trigger->LastInvokedAnimationEventName() == eventName;
    });
    co_await heard;
}

}  // namespace Modules::Tessel::Actions
