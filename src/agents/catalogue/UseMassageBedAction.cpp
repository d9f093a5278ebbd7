/*
 * Moves the client from walking to lying or sitting on the locator, and leaves its navigation off
 * so that it stays there until StopUseMassageBedAction's routine runs.
 */
#include "agents/catalogue/UseMassageBedAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform locator) {
    const platform::Transform* bed = locator.Get();
    // Checked before the path is cleared, so without a locator the client keeps its path and
    // navigation.
    if (bed == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    ActionSupport::ClearPath(*client);
    ActionSupport::SetNavigationEnabled(*client, false);
    platform::TweenSystem& tweens = ActionSupport::Tweens(*client);
    platform::Transform& body = client->transform();
    // Turn and hop run together for kHopSeconds, so waiting for the hop alone covers both.
    tweens.Rotate(body, bed->rotation(), UseMassageBedAction::kHopSeconds);
    const platform::Tween hop = tweens.Jump(body, bed->position(), UseMassageBedAction::kHopHeight,
                                            1, UseMassageBedAction::kHopSeconds);
    co_await hop;
}

}  // namespace

void UseMassageBedAction::Configure(platform::FieldReader& fields) {
    fields.Reference("useLocator", useLocator_);
}

platform::Routine UseMassageBedAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(useLocator_));
}

}  // namespace Modules::Tessel::Actions
