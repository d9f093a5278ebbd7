/*
 * Tweens the client straight to the target's position, without the navigation walk that other
 * actions use, and waits for that tween.
 */
#include "agents/catalogue/TweenPositionAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform target,
                      float duration) {
    // A missing target costs one frame and leaves the client where it is.
    if (target.Get() == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    // The target's position is read once here, so a target that moves later does not change the
    // destination.
    const platform::Tween move = ActionSupport::Tweens(*client).Move(
        client->transform(), target.Get()->position(), duration);
    co_await move;
}

}  // namespace

void TweenPositionAction::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("duration", duration_);
}

platform::Routine TweenPositionAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(target_), duration_);
}

}  // namespace Modules::Tessel::Actions
