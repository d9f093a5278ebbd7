/*
 * Walks a client to the line before the lifts, turns it towards the queue and then decides whether
 * it may stay. With room the routine simply ends, leaving the lifts as the client's potential
 * target. Without room, or without a lifts stand, the client shows its anger, loses its target and
 * is handed to the park exit. The client is looked up again after each wait, since it can vanish
 * during one.
 */
#include "agents/routing/GoToLiftsAndCheckQueueOccupacy.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/ProgressableObjective.h"
#include "agents/props/LineLocator.h"
#include "agents/routing/RoutingUtil.h"
#include "agents/routing/UsableObjectiveQueries.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "sections/SectionLifts.h"
#include "sections/SectionsController.h"

namespace Modules::Tessel::Actions {

using Brimvale::Data::SectionType;

namespace {

// With a queue level of 5, a count of 5 still passes and 6 does not. A missing registry or lifts
// section counts as no room.
bool HasRoom(const ProgressableObjective& lifts) {
    const auto* registry = RoutingUtil::Registry();
    const auto* section =
        registry != nullptr
            ? registry->GetSectionByType<Brimvale::Components::SectionLifts>(SectionType::Lifts)
            : nullptr;
    return section != nullptr && lifts.ClientsCount() <= section->QueueLevel();
}

platform::Routine Approach(platform::Ref<ClientAgent> client, platform::Ref<LineLocator> line,
                           platform::Ref<BehaviourAction> angry) {
    ClientAgent* agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    if (agent->NavigationAgent() != nullptr) {
        const glm::vec3 point = line ? line->GetRandomPoint() : agent->transform().position();
        co_await NavigationUtil::WaitForCompletePath(agent->NavigationAgent(), point);
    }

    agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    // Held as a Ref because the turn below takes time; if the stand is gone afterwards, the client
    // is turned away as if the queue were full.
    const platform::Ref<ProgressableObjective> lifts =
        RoutingUtil::GetProgressableObjective(SectionType::Lifts, false);
    if (lifts) {
        agent->SetPotentialProgressableObjective(lifts.Get());
        const glm::vec3 front = lifts->QueueLocator().position();
        if (platform::TweenSystem* tweens = platform::TweenSystem::Of(agent->engine())) {
            const platform::Tween turn = tweens->LookAt(
                agent->transform(), front, GoToLiftsAndCheckQueueOccupacy::turnDuration,
                platform::AxisConstraint::Y);
            co_await turn;
        } else {
            // Waits as long as the turn would take, so the room check comes after the same delay
            // with or without tweens.
            co_await platform::WaitForSeconds(GoToLiftsAndCheckQueueOccupacy::turnDuration);
        }
        agent = client.Get();
        if (agent == nullptr) {
            co_return;
        }
        if (lifts && HasRoom(*lifts)) {
            co_return;
        }
    } else {
        platform::log::Warning("Client '{}' found no lifts stand to queue at",
                               agent->gameObject().name());
    }

    BehaviourAction::StartAction(*agent, angry.Get());
    // The angry action is started but not awaited, so this fixed pause is what gives it time
    // before the client's routines are stopped.
    co_await platform::WaitForSeconds(GoToLiftsAndCheckQueueOccupacy::angryPause);
    agent = client.Get();
    if (agent == nullptr) {
        co_return;
    }
    agent->SetProgressableObjective(nullptr, false);
    // This step still runs to its end; nothing of this routine runs after it.
    agent->StopAllRoutines();
    // Has to come after the stop above. The use sequence runs as a routine of the exit spot, not
    // of the client, and it accepts an empty completion callback.
    if (auto* exit = Brimvale::UsableObjectiveQueries::GetNonSectionUsableObjectiveByType(
            NonUsableObjectiveType::ExitFromPark)) {
        exit->Use(*agent, nullptr);
    } else {
        RoutingUtil::ReportStuck(*agent, "turned away from the lifts with no exit spot");
    }
}

}  // namespace

void GoToLiftsAndCheckQueueOccupacy::Configure(platform::FieldReader& fields) {
    fields.Reference("playClientAgentParticlesAngry", angry_);
    fields.Reference("lineLocator", lineLocator_);
}

platform::Routine GoToLiftsAndCheckQueueOccupacy::GetActionEnumerator(ClientAgent& agent) {
    return Approach(&agent, lineLocator_, angry_);
}

}  // namespace Modules::Tessel::Actions
