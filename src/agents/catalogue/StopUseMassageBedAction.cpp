/*
 * Hops the client from the bed to the floor locator and then gives it back its navigation, undoing
 * what UseMassageBedAction's routine switched off.
 */
#include "agents/catalogue/StopUseMassageBedAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/catalogue/UseMassageBedAction.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform locator) {
    // Without a locator the hop is skipped, but navigation still comes back on below.
    if (const platform::Transform* floor = locator.Get()) {
        platform::TweenSystem& tweens = ActionSupport::Tweens(*client);
        platform::Transform& body = client->transform();
        // The turn is not awaited itself; it runs beside the hop for the same time.
        tweens.Rotate(body, floor->rotation(), UseMassageBedAction::kHopSeconds);
        const platform::Tween hop =
            tweens.Jump(body, floor->position(), UseMassageBedAction::kHopHeight, 1,
                        UseMassageBedAction::kHopSeconds);
        co_await hop;
    }
    // The client may have been removed during the hop.
    if (client) {
        ActionSupport::SetNavigationEnabled(*client, true);
    }
}

}  // namespace

void StopUseMassageBedAction::Configure(platform::FieldReader& fields) {
    fields.Reference("stopUseLocator", stopUseLocator_);
}

platform::Routine StopUseMassageBedAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(stopUseLocator_));
}

}  // namespace Modules::Tessel::Actions
