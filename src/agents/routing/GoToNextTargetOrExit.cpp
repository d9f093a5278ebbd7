/*
 * Each pass of the routine's loop tests its cases in a fixed order: a forced target, another
 * section while the client's count is below the limit, then the exit or the lifts. The last two
 * are told apart by a reset flag kept on the client with the count, so the action itself holds
 * nothing but configuration. The routine works on a copy of that configuration and re-reads the
 * client through its Ref after a wait, since it may have been destroyed.
 */
#include "agents/routing/GoToNextTargetOrExit.h"

#include "agents/ClientAgent.h"
#include "agents/ClientsSettings.h"
#include "agents/ProgressableObjective.h"
#include "agents/routing/RoutingUtil.h"
#include "agents/routing/UsableObjectiveQueries.h"
#include "data/ClientsData.h"
#include "platform/scene/FieldReader.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"

namespace Modules::Tessel::Actions {

using Brimvale::Data::SectionType;

namespace {

constexpr double kRetrySeconds = 1.0;

// Sets the client on its way to `next` and follows it until it has been served there.
platform::Routine GoTo(platform::Ref<ClientAgent> client,
                       platform::Ref<ProgressableObjective> next) {
    if (ClientAgent* agent = client.Get()) {
        agent->SetProgressableObjective(next.Get(), false);
        co_await RoutingUtil::FollowToService(client, next, RoutingUtil::SendDemonWhen::Chosen);
    }
}

platform::Routine Route(platform::Ref<GoToNextTargetOrExit> self, platform::Ref<ClientAgent> client,
                        GoToNextTargetOrExit::Choice choice) {
    bool reported = false;
    for (;;) {
        ClientAgent* agent = client.Get();
        if (agent == nullptr) {
            co_return;
        }
        // A forced target outranks the tour count and the exit. This branch does not wait for the
        // service: it ends once the spot is the client's potential target and the demon is sent,
        // or when the client is destroyed.
        if (ProgressableObjective* forced = agent->ForcedTutorialNextProgressableTarget()) {
            agent->SetProgressableObjective(forced, false);
            const platform::Ref<ProgressableObjective> spot(forced);
            platform::WaitUntil chosen([client, spot] {
                return !client || client->PotentialProgressableTarget() == spot.Get();
            });
            co_await chosen;
            if (client) {
                RoutingUtil::SendDemon(*client, false);
            }
            co_return;
        }

        // With a limit of 3, counts 0, 1 and 2 pick another section; a count of 3 falls through to
        // the exit or the lifts.
        if (agent->TravelledObjectivesCount() < Brimvale::ClientsSettings().clientsObjectiveCount) {
            const ProgressableObjective* previous = agent->PreviousProgressableTarget();
            ProgressableObjective* next = GoToNextTargetOrExit::ChooseNext(
                choice, previous != nullptr ? previous->ParentSection() : nullptr);
            if (next != nullptr) {
                if (reported) {
                    RoutingUtil::ClearStuck(*agent);
                }
                co_await GoTo(client, next);
                co_return;
            }
            if (!reported) {
                reported = true;
                RoutingUtil::ReportStuck(*agent, "no section to go to");
            }
            co_await platform::WaitForSeconds(kRetrySeconds);
            continue;
        }

        if (agent->IsTravelledObjectivesReseted()) {
            if (auto* exit =
                    Brimvale::UsableObjectiveQueries::GetRandomNonSectionUsableObjectiveByType(
                        NonUsableObjectiveType::ExitFromPark)) {
                exit->Use(*agent, nullptr);
            } else {
                RoutingUtil::ReportStuck(*agent, "no exit spot");
            }
            co_await platform::NextFrame();
            co_return;
        }

        // Set before the lifts are looked up because the restart below depends on it: with the
        // count still at the limit and the flag true, the new run reaches the exit branch. With
        // the flag false it would come back here and restart again.
        agent->SetIsTravelledObjectivesReseted(true);
        ProgressableObjective* lifts =
            RoutingUtil::IsSectionBought(SectionType::Lifts)
                ? RoutingUtil::GetProgressableObjective(SectionType::Lifts, false)
                : nullptr;
        if (lifts == nullptr) {
            // Started anew, its first step takes the client to the exit at once.
            BehaviourAction::StartAction(*agent, self.Get());
            co_await platform::NextFrame();
            co_return;
        }
        // Zeroed just when there are lifts to go to, which reopens the section branch for a second
        // tour; the restart above needs the count left at the limit.
        agent->SetTravelledObjectivesCount(0);
        co_await GoTo(client, lifts);
        co_return;
    }
}

}  // namespace

void GoToNextTargetOrExit::Configure(platform::FieldReader& fields) {
    fields.Field("random", random_);
    fields.Field("canReusePreviousSection", canReusePreviousSection_);
    fields.Reference("target", target_);
}

GoToNextTargetOrExit::Choice GoToNextTargetOrExit::MakeChoice() const {
    return {random_, canReusePreviousSection_, target_};
}

platform::Routine GoToNextTargetOrExit::GetActionEnumerator(ClientAgent& agent) {
    // The settings are copied here, so a setter called later affects the next run, not this one.
    return Route(this, &agent, MakeChoice());
}

ProgressableObjective* GoToNextTargetOrExit::GetNextLeastOccupancyProgressableObjective(
    const Brimvale::Components::SectionBase* previousSection) const {
    return ChooseNext(MakeChoice(), previousSection);
}

ProgressableObjective* GoToNextTargetOrExit::ChooseNext(
    const Choice& choice, const Brimvale::Components::SectionBase* previous) {
    if (!choice.random) {
        // A fixed target ignores the section just left; a null one makes the routine wait and
        // retry.
        return choice.target.Get();
    }
    const auto* registry = RoutingUtil::Registry();
    if (registry == nullptr) {
        return nullptr;
    }
    // Bricks may come twice in a row while it is the only attraction next to the entrance.
    const bool mayRepeat = previous == nullptr || choice.canReusePreviousSection ||
                           (previous->Type() == SectionType::Bricks &&
                            !RoutingUtil::IsSectionBought(SectionType::Rakes));
    const SectionType left = mayRepeat ? SectionType::None : previous->Type();
    return RoutingUtil::AsObjective(registry->GetLeastOccupancyProgressableObjectiveExcept(
        {left, SectionType::ParkEntrance, SectionType::Lifts}));
}

}  // namespace Modules::Tessel::Actions
