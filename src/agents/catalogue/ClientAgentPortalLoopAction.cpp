/*
 * Keeps a client falling through a portal until its service is over, then sends it to an exit
 * point. GetActionEnumerator copies the configured values into a Portal, and the Run routine works
 * from that copy, so across its waits it holds handles it can test instead of the action's raw
 * pointers. StartFalling builds the endless sequence. Run then waits for the service, for its end
 * and for a certain height, and has to kill the sequence before the exit move because both write
 * the client's position.
 */
#include "agents/catalogue/ClientAgentPortalLoopAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

struct Portal {
    ActionSupport::WeakTransform fallDown;
    ActionSupport::WeakTransform endUse;
    std::vector<platform::Ref<BehaviourAction>> stopParticles;
    float distanceY = 0.0f;
    float duration = 0.0f;
};

// With the portal at height 10 and distanceY 4, the client falls to 6, jumps to 14 and falls to
// 10, where the next round begins. Linear easing on both halves keeps the speed from dipping at
// the jump or the restart.
platform::Sequence StartFalling(ClientAgent& client, const glm::vec3& portal, float distanceY,
                                float duration) {
    platform::TweenSystem& tweens = ActionSupport::Tweens(client);
    platform::Transform& body = client.transform();
    const glm::vec3 below = portal - glm::vec3(0.0f, distanceY, 0.0f);
    const glm::vec3 above = portal + glm::vec3(0.0f, distanceY, 0.0f);
    platform::Tween down = tweens.Move(body, below, duration);
    down.SetEase(platform::Ease::Linear);
    platform::Tween back = tweens.Move(body, portal, duration);
    back.SetEase(platform::Ease::Linear);
    platform::Sequence loop = tweens.CreateSequence();
    loop.Append(down);
    // The callback holds a bare reference to the transform, so the sequence must not outlive the
    // client; the link below ties the two together.
    loop.AppendCallback([&body, above] { body.SetPosition(above); });
    loop.Append(back);
    loop.SetLoops(-1);
    loop.SetLink(client);
    return loop;
}

platform::Routine Run(platform::Ref<ClientAgent> client, Portal portal) {
    const platform::Transform* fallDown = portal.fallDown.Get();
    if (fallDown == nullptr || portal.endUse.Get() == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    const platform::Sequence loop =
        StartFalling(*client, fallDown->position(), portal.distanceY, portal.duration);
    // Tweens outlive a pooled client's routines: the fall must not go on without this one.
    ActionSupport::OnRoutineExit stopFalling([loop] { loop.Kill(); });

    // A client without a spot would otherwise wait here for a service that has nowhere to start.
    platform::WaitUntil served([client] {
        return !client || client->IsBeingServed() || client->ProgressableTarget() == nullptr;
    });
    co_await served;
    platform::WaitWhile serving([client] { return client && client->IsBeingServed(); });
    co_await serving;
    // Both limits are world heights, not offsets from the portal: distanceY 10 gives 8 to 9. The
    // loop has to cross this band, or the wait lasts until the client is gone.
    const float low = 0.8f * portal.distanceY;
    const float high = 0.9f * portal.distanceY;
    platform::WaitUntil atExitHeight([client, low, high] {
        if (!client) {
            return true;
        }
        const float height = client->transform().position().y;
        return height > low && height < high;
    });
    co_await atExitHeight;
    // Looked up again because the transform may have gone during the waits.
    const platform::Transform* endUse = portal.endUse.Get();
    stopFalling.Run();
    if (!client || endUse == nullptr) {
        co_return;
    }

    std::vector<BehaviourAction*> stops;
    for (const auto& action : portal.stopParticles) {
        stops.push_back(action.Get());
    }
    BehaviourAction::StartActions(*client, stops);
    ActionSupport::Tweens(*client)
        .Move(client->transform(), endUse->position(), ClientAgentPortalLoopAction::kExitSeconds)
        .SetEase(platform::Ease::Linear);
    co_await platform::NextFrame();
    co_await platform::WaitForSeconds(ClientAgentPortalLoopAction::kEndsIntoExit *
                                      ClientAgentPortalLoopAction::kExitSeconds);
}

}  // namespace

void ClientAgentPortalLoopAction::Configure(platform::FieldReader& fields) {
    fields.Reference("fallDownLocator", fallDownLocator_);
    fields.Reference("endUseLocator", endUseLocator_);
    fields.References("stopParticlesActions", stopParticlesActions_);
    fields.Field("distanceY", distanceY_);
    fields.Field("duration", duration_);
}

platform::Routine ClientAgentPortalLoopAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, Portal{ActionSupport::WeakTransform(fallDownLocator_),
                              ActionSupport::WeakTransform(endUseLocator_),
                              std::vector<platform::Ref<BehaviourAction>>(
                                  stopParticlesActions_.begin(), stopParticlesActions_.end()),
                              distanceY_, duration_});
}

}  // namespace Modules::Tessel::Actions
