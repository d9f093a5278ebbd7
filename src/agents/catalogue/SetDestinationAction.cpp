/*
 * Walks the client to a locator through one of two ActionSupport waits, picked by
 * waitForCompletePath. The locator's position is read when the routine starts, not when the action
 * is configured.
 */
#include "agents/catalogue/SetDestinationAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform locator,
                      bool waitForCompletePath) {
    const platform::Transform* at = locator.Get();
    // A locator that is unset or already gone gives the client no new destination and costs one
    // frame.
    if (at == nullptr) {
        co_await platform::NextFrame();
    } else if (waitForCompletePath) {
        co_await ActionSupport::WalkAtRest(client, at->position());
    } else {
        co_await ActionSupport::WalkResolved(client, at->position());
    }
}

}  // namespace

void SetDestinationAction::Configure(platform::FieldReader& fields) {
    fields.Reference("locator", locator_);
    fields.Field("waitForCompletePath", waitForCompletePath_);
}

platform::Routine SetDestinationAction::GetActionEnumerator(ClientAgent& agent) {
    // The raw pointer is wrapped here so that Run can tell whether the transform still exists.
    return Run(&agent, ActionSupport::WeakTransform(locator_), waitForCompletePath_);
}

}  // namespace Modules::Tessel::Actions
