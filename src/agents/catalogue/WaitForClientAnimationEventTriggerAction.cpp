/*
 * Finds the client's own trigger and leaves the clearing and waiting to WaitForEvent.
 */
#include "agents/catalogue/WaitForClientAnimationEventTriggerAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/AnimationEventTrigger.h"
#include "agents/catalogue/WaitForAnimationEventTriggerAction.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

void WaitForClientAnimationEventTriggerAction::Configure(platform::FieldReader& fields) {
    fields.Field("eventName", eventName_);
}

platform::Routine WaitForClientAnimationEventTriggerAction::GetActionEnumerator(
    ClientAgent& agent) {
    // Looked up on each call, so a model changed between runs is found; a null result goes to
    // WaitForEvent's own check.
    return WaitForAnimationEventTriggerAction::WaitForEvent(
        agent.gameObject().GetComponentInChildren<AnimationEventTrigger>(), eventName_);
}

}  // namespace Modules::Tessel::Actions
