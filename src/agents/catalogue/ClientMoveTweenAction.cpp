/*
 * Slides the client to a target or along a local offset, and lasts as long as the move tween. The
 * settings are copied into a Move, so the routine does not read the action's fields again once it
 * runs.
 */
#include "agents/catalogue/ClientMoveTweenAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

constexpr float kTurnSeconds = 0.15f;

struct Move {
    ActionSupport::WeakTransform target;
    glm::vec3 vector{0.0f};
    bool disableNavigationOnStart = false;
    bool enableNavigationOnComplete = false;
    float duration = 0.0f;
    platform::Ease ease = platform::Ease::Linear;
};

platform::Routine Run(platform::Ref<ClientAgent> client, Move settings) {
    // Navigation goes off before the tween starts, so that the two do not both steer the client.
    if (settings.disableNavigationOnStart) {
        ActionSupport::SetNavigationEnabled(*client, false);
    }
    platform::TweenSystem& tweens = ActionSupport::Tweens(*client);
    platform::Transform& body = client->transform();
    // The rotation takes the offset from local to world axes: at (1, 0, 1), with local z pointing
    // along world x, a vector of (0, 0, 2) ends at (3, 0, 1). A live target overrides this.
    glm::vec3 end = body.position() + body.rotation() * settings.vector;
    if (const platform::Transform* target = settings.target.Get()) {
        // The turn is not awaited; it runs beside the move.
        tweens.Rotate(body, target->rotation(), kTurnSeconds);
        end = target->position();
    }
    platform::Tween move = tweens.Move(body, end, settings.duration);
    move.SetEase(settings.ease);
    co_await move;
    // The client may have gone during the move, hence the test.
    if (client && settings.enableNavigationOnComplete) {
        ActionSupport::SetNavigationEnabled(*client, true);
    }
}

}  // namespace

void ClientMoveTweenAction::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("vector", vector_);
    fields.Field("disableNavigationOnStart", disableNavigationOnStart_);
    fields.Field("enableNavigationOnComplete", enableNavigationOnComplete_);
    fields.Field("duration", duration_);
    platform::ReadEase(fields, "ease", ease_);
}

platform::Routine ClientMoveTweenAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent,
               Move{ActionSupport::WeakTransform(target_), vector_, disableNavigationOnStart_,
                    enableNavigationOnComplete_, duration_, ease_});
}

}  // namespace Modules::Tessel::Actions
