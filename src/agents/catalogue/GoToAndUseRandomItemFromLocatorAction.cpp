/*
 * Sends the client round a random selection of spots, where each spot is a behaviour action whose
 * object gives the place and whose routine is what happens there. Run awaits the walk, the
 * optional walk style, the turn and the spot's action one after another. Client and spot can
 * disappear during any of these, so both are tested again before further use.
 */
#include "agents/catalogue/GoToAndUseRandomItemFromLocatorAction.h"

#include <algorithm>

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client,
                      std::vector<platform::Ref<BehaviourAction>> spots, int maxPlaces, bool look,
                      platform::Ref<BehaviourAction> walkStyle) {
    platform::Random& random = platform::Random::Shared();
    // The upper bound of Range is exclusive: a maximum of 3 draws from 1 to 3. Zero or a negative
    // maximum is raised to 1, which gives one visit.
    const int count = random.Range(1, std::max(maxPlaces, 1) + 1);
    for (int visit = 0; visit < count && !spots.empty(); ++visit) {
        const platform::Ref<BehaviourAction> spot =
            spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
        // A spot that has gone ends the whole tour; it is not skipped for another.
        if (!spot || !client) {
            break;
        }
        const glm::vec3 at = spot->transform().position();
        // Only x and z come from the spot, so a locator placed above the floor does not lift the
        // client.
        co_await ActionSupport::WalkAtRest(client, {at.x, client->transform().position().y, at.z});
        if (client && walkStyle) {
            co_await walkStyle->GetActionEnumerator(*client);
        }
        if (!client || !spot) {
            break;
        }
        if (look) {
            const platform::Tween turn = ActionSupport::Tweens(*client).Rotate(
                client->transform(), spot->transform().rotation(),
                GoToAndUseRandomItemFromLocatorAction::kTurnSeconds, platform::AxisConstraint::Y);
            co_await turn;
        }
        if (!client || !spot) {
            break;
        }
        co_await spot->GetActionEnumerator(*client);
    }
    // Reached with an empty list or after a break too, so the action still takes a frame.
    co_await platform::NextFrame();
}

}  // namespace

void GoToAndUseRandomItemFromLocatorAction::Configure(platform::FieldReader& fields) {
    fields.Field("maxRandomPlacesCount", maxRandomPlacesCount_);
    fields.Field("lookAtLocatorDirection", lookAtLocatorDirection_);
    fields.References("locatorsWithBehaviours", locatorsWithBehaviours_);
    fields.Reference("animatorWalkStateAction", animatorWalkStateAction_);
}

platform::Routine GoToAndUseRandomItemFromLocatorAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent,
               std::vector<platform::Ref<BehaviourAction>>(locatorsWithBehaviours_.begin(),
                                                           locatorsWithBehaviours_.end()),
               maxRandomPlacesCount_, lookAtLocatorDirection_, animatorWalkStateAction_);
}

}  // namespace Modules::Tessel::Actions
