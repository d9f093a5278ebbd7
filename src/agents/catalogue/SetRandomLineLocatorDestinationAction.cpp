/*
 * Draws a random point from a line locator and walks the client to it until it is at rest. The
 * point is drawn when the routine runs, so each run asks for a new one.
 */
#include "agents/catalogue/SetRandomLineLocatorDestinationAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/props/LineLocator.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, platform::Ref<LineLocator> locator) {
    // A missing or inactive locator ends the routine at once.
    if (locator && locator->gameObject().activeInHierarchy()) {
        co_await ActionSupport::WalkAtRest(client, locator->GetRandomPoint());
    }
}

}  // namespace

void SetRandomLineLocatorDestinationAction::Configure(platform::FieldReader& fields) {
    fields.Reference("locator", locator_);
}

platform::Routine SetRandomLineLocatorDestinationAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, locator_);
}
