/*
 * Chooses one child of the configured collection, walks the client to it and may then start a turn
 * to match its rotation. GetActionEnumerator gives Run its own handles and a copy of the flag, so
 * the routine never reads the action's fields. Handles are looked up again after the walk, during
 * which the scene can change.
 */
#include "agents/catalogue/SetRandomLocatorDestinationAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

constexpr float kTurnSeconds = 0.5f;

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform collection,
                      bool look) {
    const platform::Transform* locators = collection.Get();
    if (locators == nullptr || locators->childCount() == 0) {
        co_await platform::NextFrame();
        co_return;
    }
    // The upper bound is excluded: with 3 children the pick is 0, 1 or 2.
    const int pick = platform::Random::Shared().Range(0, locators->childCount());
    const ActionSupport::WeakTransform locator(&locators->GetChild(pick));
    const glm::vec3 spot = locator.Get()->position();
    co_await ActionSupport::WalkAtRest(client, {spot.x, client->transform().position().y, spot.z});
    const platform::Transform* at = locator.Get();
    // Client or locator may have gone during the walk; the turn needs both.
    if (look && client && at != nullptr) {
        ActionSupport::Tweens(*client).Rotate(client->transform(), at->rotation(), kTurnSeconds,
                                              platform::AxisConstraint::Y);
    }
}

}  // namespace

void SetRandomLocatorDestinationAction::Configure(platform::FieldReader& fields) {
    fields.Field("lookAtLocatorDirection", lookAtLocatorDirection_);
    fields.Reference("locatorsCollection", locatorsCollection_);
}

platform::Routine SetRandomLocatorDestinationAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(locatorsCollection_), lookAtLocatorDirection_);
}

}  // namespace Modules::Tessel::Actions
