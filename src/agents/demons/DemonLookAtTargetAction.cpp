/*
 * Turns a client's demon with a tween about the Y axis. GetActionEnumerator works out the point to
 * face once, when the action starts, and the coroutine then runs the tween and ends one frame
 * later.
 */
#include "agents/demons/DemonLookAtTargetAction.h"

#include "agents/ClientAgent.h"
#include "agents/demons/DemonAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Turn(platform::Ref<DemonAgent> demon, glm::vec3 point, float duration,
                       bool waitForFinish) {
    if (demon) {
        const platform::Tween turn = demon->engine().Facility<platform::TweenSystem>().LookAt(
            demon->transform(), point, duration, platform::AxisConstraint::Y);
        if (waitForFinish) {
            co_await turn;
        }
    }
    // Reached on every path, so the action takes at least one frame even without a demon.
    co_await platform::NextFrame();
}

}  // namespace

void DemonLookAtTargetAction::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("lookToTargetDirection", lookToTargetDirection_);
    fields.Field("waitForFinish", waitForFinish_);
    fields.Field("duration", duration_);
    // Negated so that NaN, which fails every comparison, is refused too; zero passes.
    if (!(duration_ >= 0.0f)) {
        fields.Fail("duration", "must be a number of seconds not below 0");
    }
}

platform::Routine DemonLookAtTargetAction::GetActionEnumerator(ClientAgent& agent) {
    DemonAgent* demon = agent.ClientDemonAgent();
    if (demon == nullptr || target_ == nullptr) {
        return Turn({}, glm::vec3(0.0f), 0.0f, false);
    }
    // A direction becomes a point next to the demon: at (2, 0, 3) with a target facing (1, 0, 0)
    // it looks at (3, 0, 3), wherever the target stands.
    const glm::vec3 point = lookToTargetDirection_
                                ? demon->transform().position() + target_->forward()
                                : target_->position();
    return Turn(platform::Ref<DemonAgent>(demon), point, duration_, waitForFinish_);
}

}  // namespace Modules::Tessel::Actions
