/*
 * Turns the client with a single tween whose aim is worked out once, when the routine starts it,
 * so a target that moves later is not followed. The target travels into the routine as a weak
 * handle, and if it is gone the action is just a one-frame pause.
 */
#include "agents/catalogue/ClientLookAtTweenAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform target,
                      bool alongForward, bool waitForFinish, float duration) {
    if (const platform::Transform* at = target.Get()) {
        platform::Transform& body = client->transform();
        // Adding the target's forward to the client's own position makes only the direction count:
        // a client at (2, 0, 3) and a forward of (0, 0, 1) give the point (2, 0, 4).
        const glm::vec3 point = alongForward ? body.position() + at->forward() : at->position();
        const platform::Tween turn = ActionSupport::Tweens(*client).LookAt(
            body, point, duration, platform::AxisConstraint::Y);
        if (waitForFinish) {
            co_await turn;
        }
    }
    co_await platform::NextFrame();
}

}  // namespace

void ClientLookAtTweenAction::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("lookToTargetDirection", lookToTargetDirection_);
    fields.Field("waitForFinish", waitForFinish_);
    fields.Field("duration", duration_);
}

platform::Routine ClientLookAtTweenAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(target_), lookToTargetDirection_,
               waitForFinish_, duration_);
}

}  // namespace Modules::Tessel::Actions
